// Animator controller assets: states, tracks, transitions and events.
#include <nlohmann/json.hpp>

#include "FuzzFiles.h"
#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // With no callback and exceptions turned off, malformed text gives a discarded value instead of
  // throwing.
  const auto json = nlohmann::ordered_json::parse(fuzzing::Bytes(data, size), nullptr, false);
  if (json.is_discarded()) return 0;
  std::string error;
  const auto controller = engine::AnimatorController::Parse(json, "fuzz", error);
  // A refusal must say why: a null controller with an empty message stops the run.
  if (!controller && error.empty()) __builtin_trap();
  return 0;
}

// Input scripts (--input-script): one action a line.
#include "FuzzFiles.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parsed = engine::ParseInputScript(std::string(fuzzing::Bytes(data, size)));
  // A script is taken whole or not at all: with an error reported, no action parsed before it may
  // remain.
  if (parsed.error && !parsed.actions.empty()) __builtin_trap();
  return 0;
}

// The consent window's link markup: "[...]" marks a link, "|" a line break.
#include "FuzzFiles.h"
#include "game/services/LinkText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto cleaned = TAK::Components::LinkText::Clean(std::string(fuzzing::Bytes(data, size)));
  for (int marker : cleaned.markers) {
    if (marker < 0 || static_cast<size_t>(marker) > cleaned.text.size()) __builtin_trap();
  }
  return 0;
}

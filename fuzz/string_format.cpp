// The string formatter with a format from outside ("{0:F2}", "{1,-3}", ...).
#include "FuzzFiles.h"
#include "game/core/StringFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view format = fuzzing::Bytes(data, size);
  using TAK::Common::StringFormat;
  StringFormat::Format(format, 3, 1.005f, "a", -7LL, 1234567.0, 0u);
  // With no arguments at all, any index in the format points past the end.
  StringFormat::Format(format);
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int.
  StringFormat::Format(format, -2147483647 - 1, -1e300, 1e-38f);
  return 0;
}

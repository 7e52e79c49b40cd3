// A level's course file, read from the resource overlay as the game reads it.
#include "FuzzFiles.h"
#include "content/world/CourseLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteFile("levels/fuzz.json", fuzzing::Bytes(data, size));
  std::string error;
  const auto course = content::LoadCourse("levels/fuzz.json", error);
  if (!course && error.empty()) __builtin_trap();
  return 0;
}

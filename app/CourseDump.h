#pragma once

#include <string>

namespace app {

// Writes the course that a stored level plays, as a course file, to `file` ("-": standard
// output). Returns the exit status: 0 written, 1 the course cannot be made or written (the
// message on standard error says why).
int DumpCourse(int storedLevel, const std::string& file);

}  // namespace app

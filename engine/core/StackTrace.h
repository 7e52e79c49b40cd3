#pragma once

#include <string>

namespace engine {

// The calling thread's stack, innermost call first, one frame a line:
// "engine::Runtime::Frame(float) + 0x1c (skyswing)". Frames of the log itself are left out. Names
// come from the program's own symbol table, so a stripped binary shows module offsets only.
// Costs some microseconds: for errors and exceptions, not for every log line.
std::string CaptureStackTrace();

}  // namespace engine

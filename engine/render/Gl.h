#pragma once

// The one place OpenGL ES 3.0 comes in; only the renderer, the GUI's drawing and the window use it.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// Compiles and links a program; 0 and the compiler's message on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::gl

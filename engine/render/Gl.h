#pragma once

// The one place OpenGL ES 3.0 comes in; only the renderer, the GUI's drawing and the window use it.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// Benchmarks measure a frame's own work with the draw calls left out: everything else (culling,
// batching, buffer uploads) still runs.
bool DrawsSkipped();
void SetDrawsSkipped(bool skipped);

// Compiles and links a program; 0 and the compiler's message on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
// Lets the driver free its compiler's tables (several megabytes) after a few builds rather than
// keep them for the rare later one, which makes them again.
inline void ReleaseCompiler() { glReleaseShaderCompiler(); }

}  // namespace engine::gl

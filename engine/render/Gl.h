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
// Lets the driver free its compiler's tables (several megabytes, kept until now by default); the
// next build makes them again, which costs a few milliseconds. Called after the renderer's first
// programs and after each later one, before the draws that follow, whose own allocations then
// reuse that room.
inline void ReleaseCompiler() { glReleaseShaderCompiler(); }

}  // namespace engine::gl

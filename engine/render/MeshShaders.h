#pragma once

#include <string>

#include "engine/render/Gl.h"
#include "engine/render/Material.h"

namespace engine {

// The mesh pass's programs, one per surface pattern with and without fog. A pixel pays only for
// the pattern its surface has, and an object lying wholly nearer than the fog's start, where the
// fog adds nothing, pays for no fog. A general program draws every pattern with fog, for the
// first frame, before the others are built, so that the first frame waits for one program only.
struct MeshProgram {
  GLuint id = 0;
  GLint uViewProj = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uFog = -1, uFogColor = -1, uPixelRay = -1;
};

inline constexpr int kMeshProgramVariants = 6;
inline constexpr int kGeneralMeshProgram = kMeshProgramVariants;  // the pattern read per instance

// The unfogged first: drawn in this order, the near objects hide what lies behind them before it
// is shaded.
inline int MeshProgramVariant(SurfacePattern pattern, bool fogged) {
  return (fogged ? 3 : 0) + static_cast<int>(pattern);
}

// Compiles and links the variant's (or the general) program and finds its uniforms; false and the compiler's
// message on failure.
bool BuildMeshProgram(int variant, MeshProgram& out, std::string& error);

}  // namespace engine

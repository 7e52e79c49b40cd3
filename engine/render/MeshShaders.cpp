/*
 * Builds the GL programs that draw instanced meshes, from one vertex and one fragment source. The
 * vertex stage places each instance, lights its vertices and works out the pattern's cell; the
 * fragment stage picks the pattern's colour, multiplies it by that light and blends in the fog.
 * Definitions put in front of both sources decide which parts are compiled, so what passes from
 * one stage to the other must stand under the same conditions in both.
 */
#include "engine/render/MeshShaders.h"

namespace engine {
namespace {

// One source for every variant: PATTERN (0 none, 1 windows, 2 stripes, -1 each instance's own)
// and FOG are defined in front of it.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iPatternColor;
layout(location = 9) in vec4 iParams;  // pattern, scale x, scale y, emission
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;  // what the surface's colour is multiplied by: sun, ambient and emission
flat out vec4 vColor;
#if PATTERN != 0
out vec2 vCell;  // windows: the window grid, offset per building; stripes: bands along y
flat out vec4 vPattern;  // pattern colour, pattern (windows: none on the roof and floor)
#endif
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec3 s2 = max(vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz)), vec3(1e-12));
  vec4 world = m * vec4(aPosition, 1.0);
  // The inverse transpose of rotation x scale, without a matrix inverse.
  vec3 n = normalize(mat3(m) * (aNormal / s2));
  // Lit per vertex: exact on flat faces, and smooth enough on the round shapes, which are drawn
  // finer the larger they are on the screen.
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vLight = mix(uAmbient + uLightColor * diffuse, vec3(1.0), iParams.w);
#if PATTERN != 0
  float pattern = PATTERN < 0 ? floor(iParams.x + 0.5) : float(PATTERN);
  vec3 an = abs(aNormal);
  if (pattern == 1.0) {
    // Whole windows per face: across is the face's width, up its height; none on the roof and
    // floor. A whole number of windows added per building moves its lit ones, not its grid.
    vec3 s = sqrt(s2);
    float across = an.x > an.z ? s.z : s.x;
    vec2 cells = max(floor(vec2(across, s.y) * iParams.yz + 0.5), vec2(1.0));
    float seed = floor(mod(abs(iM3.x * 1.37 + iM3.y * 0.11 + iM3.z * 2.71) * 17.0, 512.0));
    vCell = aUv * cells + vec2(seed, seed * 0.5);
    if (an.y > 0.5) pattern = 0.0;
  } else {
    vCell = vec2(0.0, aUv.y * iParams.z);
  }
  vPattern = vec4(iPatternColor.rgb, pattern);
#endif
  vColor = iColor;
  gl_Position = uViewProj * world;
}
)";

// A window fills its cell from 0.2 to 0.8 across and 0.22 to 0.8 up; the cell's whole-number part
// is hashed for its brightness, so a hash of 0.5 gives 0.9 and one above 0.7 gives 1.25. For the
// fog, dividing by gl_FragCoord.w multiplies by the view depth: a slope of 0.75 makes the distance
// 1.25 times the depth. With fog from 10 to 50, a distance of 30 is half fogged.
const char* kFragment = R"(
precision highp float;
in vec3 vLight;
flat in vec4 vColor;
#if PATTERN != 0
in vec2 vCell;
flat in vec4 vPattern;
#endif
#if FOG
uniform vec4 uFog;  // start, end, on, 1 / (end - start)
uniform vec3 uFogColor;
uniform vec4 uPixelRay;  // from a pixel to its view ray's slopes: x scale, y scale, x offset, y offset
#endif
out vec4 outColor;
#if PATTERN < 0 || PATTERN == 1
// A cheap hash of a window's grid cell (arithmetic only, no sine).
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
#endif
void main() {
  vec3 base = vColor.rgb;
#if PATTERN < 0 || PATTERN == 1
  if (vPattern.w == 1.0) {
    vec2 f = fract(vCell);
    float inside = step(0.2, f.x) * step(f.x, 0.8) * step(0.22, f.y) * step(f.y, 0.8);
    float lit = Hash(floor(vCell));
    vec3 window = vPattern.rgb * (lit > 0.7 ? 1.25 : 0.8 + 0.2 * lit);
    base = mix(base, window, inside);
  }
#endif
#if PATTERN < 0 || PATTERN == 2
  if (vPattern.w == 2.0) base = mix(base, vPattern.rgb, step(0.5, fract(vCell.y)));
#endif
  vec3 color = base * vLight;
#if FOG
  // Fogged by the distance from the camera, from the pixel's depth and its ray's slopes (no
  // interpolated position needed).
  vec2 slope = gl_FragCoord.xy * uPixelRay.xy + uPixelRay.zw;
  float distance = sqrt(1.0 + dot(slope, slope)) / gl_FragCoord.w;
  float fog = uFog.z * clamp((distance - uFog.x) * uFog.w, 0.0, 1.0);
  color = mix(color, uFogColor, fog);
#endif
  outColor = vec4(color, vColor.a);
}
)";

}  // namespace

// Undoes the numbering of MeshProgramVariant: the remainder by 3 is the pattern, the quotient the
// fog. On failure `out` is left as it was.
bool BuildMeshProgram(int variant, MeshProgram& out, std::string& error) {
  const bool general = variant == kGeneralMeshProgram;
  // Variant 5 gives PATTERN 2 and FOG 1, fogged stripes. The #version line has to come first in a
  // GLSL ES 3.00 shader, so this head goes before the source. Another pattern would change the 3
  // here, in MeshProgramVariant and in the variant count together.
  const std::string head = "#version 300 es\n#define PATTERN " + std::to_string(general ? -1 : variant % 3) +
                           "\n#define FOG " + std::to_string(general ? 1 : variant / 3) + "\n";
  const GLuint id = gl::BuildProgram((head + kVertex).c_str(), (head + kFragment).c_str(), error);
  if (!id) return false;
  out.id = id;
  out.uViewProj = glGetUniformLocation(id, "uViewProj");
  out.uLightDir = glGetUniformLocation(id, "uLightDir");
  out.uLightColor = glGetUniformLocation(id, "uLightColor");
  out.uAmbient = glGetUniformLocation(id, "uAmbient");
  // Without fog the three fog uniforms are not declared and their locations are -1, which
  // glUniform calls silently ignore.
  out.uFog = glGetUniformLocation(id, "uFog");
  out.uFogColor = glGetUniformLocation(id, "uFogColor");
  out.uPixelRay = glGetUniformLocation(id, "uPixelRay");
  return true;
}

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes. Triangles wind clockwise seen from outside, normals point outwards, and
// texture coordinates run 0 to 1 over each face (boxes), around (u) and along (v) the rest.
// Primitives are shared: equal calls give the same mesh, so their renderers draw in one batch.
// For a mesh of one's own (morph targets, say), copy one: std::make_shared<Mesh>(*Meshes::Sphere()).
// A coarser stand-in for a shared primitive, and the most its surface strays from the true shape,
// in the mesh's own units (at scale 1).
struct CoarserMesh {
  std::shared_ptr<const Mesh> mesh;
  float deviation;
};

namespace Meshes {

// A cube of side 1 centred on the origin.
std::shared_ptr<const Mesh> Box();
// A sphere of diameter 1.
std::shared_ptr<const Mesh> Sphere();
// A cylinder of diameter 1 and height 1 along y, with caps.
std::shared_ptr<const Mesh> Cylinder();
// A capsule along y: `height` from end to end (at least 2 x radius).
std::shared_ptr<const Mesh> Capsule(float radius, float height);
// A ring around the y axis: `radius` to the middle of the tube, `tubeRadius` of the tube.
std::shared_ptr<const Mesh> Torus(float radius, float tubeRadius);
// The coarser stand-ins of a shared round primitive (Sphere, Capsule, Torus) or shared tube, finest
// first, for the renderer to draw where they look the same: none for every other mesh, copies of a
// primitive included.
const std::vector<CoarserMesh>& CoarserVersions(const Mesh& mesh);
// A round tube through the points (open ends); v counts world units along it. Empty with fewer
// than two distinct points.
std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points, float radius, int sides = 8);
// The same tube to be shared by many renderers, with coarser stand-ins (fewer sides, fewer points
// along the curve) for where it is small on the screen.
std::shared_ptr<const Mesh> SharedTube(const std::vector<Vector3>& points, float radius, int sides = 8);

}  // namespace Meshes

// Makes every triangle wind clockwise seen from the side its vertex normals face.
void OrientTriangles(Mesh& mesh);

}  // namespace engine

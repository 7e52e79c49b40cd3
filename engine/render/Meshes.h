#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes. Triangles wind clockwise seen from outside, normals point outwards, and
// texture coordinates run 0 to 1 over each face (boxes), around (u) and along (v) the rest.
// Primitives are shared: equal calls give the same mesh, so their renderers draw in one batch.
// For a mesh of one's own (morph targets, say), copy one: std::make_shared<Mesh>(*Meshes::Sphere()).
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
// A round tube through the points (open ends); v counts world units along it. Empty with fewer
// than two distinct points.
std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points, float radius, int sides = 8);

}  // namespace Meshes

// Makes every triangle wind clockwise seen from the side its vertex normals face.
void OrientTriangles(Mesh& mesh);

}  // namespace engine

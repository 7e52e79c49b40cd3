/*
 * Builds the spike from six separate triangles, four sides and two for the base, once on first
 * use, and hands the same mesh to every caller.
 */
#include "content/meshes/SpikeMesh.h"

#include <cstdint>

#include "engine/render/Meshes.h"

namespace content {

namespace {

std::shared_ptr<const engine::Mesh> MakeSpike() {
  engine::Mesh m;
  const engine::Vector3 apex{0.0f, 1.0f, 0.0f};
  const engine::Vector3 base[4] = {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
  auto face = [&m](engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    const engine::Vector3 centre = (a + b + c) / 3.0f;
    engine::Vector3 n = engine::Vector3::Cross(b - a, c - a).Normalized();
    // Outwards: away from the spike's inside.
    if (engine::Vector3::Dot(n, centre - engine::Vector3{0.0f, 0.25f, 0.0f}) < 0.0f) n = -n;
    // Corners are not shared between faces, since each needs its own face's normal: 18 vertices in
    // all.
    const auto first = static_cast<uint32_t>(m.positions.size());
    for (engine::Vector3 p : {a, b, c}) {
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uvs.push_back({p.x + 0.5f, p.y});
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
  };
  // The modulo closes the ring. For i = 0 the cross product gives (0, -0.5, 1) before scaling,
  // which points inwards, so face flips it towards -z.
  for (int i = 0; i < 4; ++i) face(base[i], base[(i + 1) % 4], apex);
  face(base[0], base[1], base[2]);
  face(base[0], base[2], base[3]);
  engine::OrientTriangles(m);
  return std::make_shared<const engine::Mesh>(std::move(m));
}

}  // namespace

std::shared_ptr<const engine::Mesh> SpikeMesh() {
  static const std::shared_ptr<const engine::Mesh> spike = MakeSpike();
  return spike;
}

}  // namespace content

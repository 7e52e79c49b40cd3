#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

// Makes each triangle's winding agree with the sum of its corners' normals, so the normals must be
// filled in and point outwards first. A triangle without area gives a dot product of zero and
// stays as it is.
void OrientTriangles(Mesh& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const Vector3 face = Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    const Vector3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vector3::Dot(face, normal) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

namespace {

// Positions, normals and uvs stay parallel, one entry each per vertex; the index returned is good
// for all three.
uint32_t Add(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// The corners go around the edge in order, as the quad is split along a to c.
void Quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Quads over a grid of vertices laid out row by row, `columns + 1` to a row.
void GridQuads(Mesh& m, uint32_t rows, uint32_t columns) {
  // Indices count from 0, so the grid must be the first thing in the mesh. With 4 columns the
  // stride is 5, and row 1, column 2 joins 7, 8, 13 and 12.
  const uint32_t stride = columns + 1;
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      const uint32_t a = r * stride + c;
      Quad(m, a, a + 1, a + stride + 1, a + stride);
    }
  }
}

// Rings of vertices around y: ring k at height y[k] with radius r[k] and normal direction from
// (nx, ny) in the ring's plane; quads between neighbouring rings.
struct Ring {
  // The normal need not have unit length, as Lathe normalizes it; v is shared by the whole ring,
  // while u follows the angle.
  float y, radius, normalOut, normalUp, v;
};

void Lathe(Mesh& m, const std::vector<Ring>& rings, int segments) {
  // Lets the rings be added to a mesh that already has vertices.
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (const Ring& ring : rings) {
    // The first vertex is repeated at the end with u 1 instead of 0; otherwise the last quad would
    // squeeze the whole texture backwards into one segment.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments;
      const float a = u * 2.0f * Mathf::PI;
      const float cx = std::cos(a), cz = std::sin(a);
      Add(m, {cx * ring.radius, ring.y, cz * ring.radius},
          Vector3{cx * ring.normalOut, ring.normalUp, cz * ring.normalOut}.Normalized(), {u, ring.v});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    for (uint32_t s = 0; s < stride - 1; ++s) {
      const uint32_t a = base + static_cast<uint32_t>(k) * stride + s;
      Quad(m, a, a + stride, a + stride + 1, a + 1);
    }
  }
}

// A fan with vertices of its own: the side's normals point outwards and these along y, which keeps
// the rim sharp. `up` is 1 or -1.
void Cap(Mesh& m, float y, float radius, float up, int segments) {
  const uint32_t centre = Add(m, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = static_cast<float>(s) / segments * 2.0f * Mathf::PI;
    Add(m, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, up, 0},
        {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
}

// A closed shape, its triangles facing out.
std::shared_ptr<const Mesh> Finish(Mesh m) {
  // Must come before the mesh is marked closed, since closed meshes are drawn without back faces
  // and a triangle wound the wrong way would be a hole.
  OrientTriangles(m);
  m.closed = true;
  return std::make_shared<const Mesh>(std::move(m));
}

std::shared_ptr<const Mesh> MakeBox() {
  Mesh m;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
  // The sides take y as up, which the window pattern relies on when it counts cells by the height.
  // The top and bottom need another axis, as a cross product with a parallel one is zero.
  const Vector3 ups[6] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    const Vector3 n = normals[f], v = ups[f];
    const Vector3 u = Vector3::Cross(n, v);  // to the right, seen from outside
    const Vector3 c = n * 0.5f;
    const uint32_t a = Add(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
    const uint32_t b = Add(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
    const uint32_t d = Add(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
    const uint32_t e = Add(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
    Quad(m, a, b, d, e);
  }
  return Finish(std::move(m));
}

// Gives rings + 1 rings, from the equator outwards to the pole, above or below the centre. On a
// sphere the normal is the direction from the centre, so the same cosine and sine serve for both
// place and normal.
std::vector<Ring> Hemisphere(float radius, float centreY, bool upper, int rings, float v0, float v1) {
  std::vector<Ring> out;
  for (int k = 0; k <= rings; ++k) {
    const float t = static_cast<float>(k) / rings;
    // From the equator (t 0) to the pole (t 1).
    const float lat = t * 0.5f * Mathf::PI;
    const float c = std::cos(lat), s = std::sin(lat) * (upper ? 1.0f : -1.0f);
    out.push_back({centreY + s * radius, c * radius, c, s, v0 + (v1 - v0) * t});
  }
  return out;
}

std::shared_ptr<const Mesh> MakeCapsule(float radius, float height, int segments, int rings) {
  radius = std::max(radius, 1e-4f);
  // At the least height the straight part vanishes and the capsule is a sphere, which is how
  // Sphere is made.
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f - radius;
  std::vector<Ring> lower = Hemisphere(radius, -half, false, rings, 0.0f, 0.0f);
  std::vector<Ring> upper = Hemisphere(radius, half, true, rings, 0.0f, 0.0f);
  // The lower half is turned round to run from pole to equator, so that the rings climb steadily;
  // the quads between the two equators form the straight wall.
  std::vector<Ring> all(lower.rbegin(), lower.rend());
  all.insert(all.end(), upper.begin(), upper.end());
  // Replaces the zeros given above by the share of the height: with radius 0.5 and height 2 the
  // lower equator, at y -0.5, gets 0.25.
  for (Ring& r : all) r.v = (r.y + height * 0.5f) / height;
  Mesh m;
  Lathe(m, all, segments);
  return Finish(std::move(m));
}

// `radius` reaches from the axis to the middle of the tube, so the outer rim lies at radius +
// tube. Both loops repeat their first vertex for the texture's seam.
std::shared_ptr<const Mesh> MakeTorus(float radius, float tube, int segments, int sides) {
  Mesh m;
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / segments;
    const float a = u * 2.0f * Mathf::PI;
    const Vector3 dir{std::cos(a), 0, std::sin(a)};
    for (int k = 0; k <= sides; ++k) {
      const float v = static_cast<float>(k) / sides;
      const float b = v * 2.0f * Mathf::PI;
      const Vector3 n = dir * std::cos(b) + Vector3{0, std::sin(b), 0};
      Add(m, dir * radius + n * tube, n, {u, v});
    }
  }
  GridQuads(m, static_cast<uint32_t>(segments), static_cast<uint32_t>(sides));
  return Finish(std::move(m));
}

// Segments around and rings per half of the round primitives' stand-ins, finest first.
constexpr std::pair<int, int> kCoarserRounds[] = {{12, 4}, {8, 3}, {6, 2}};

// How far inside a round shape the middle of its facets lies: the sag of the chords around and
// along.
float RoundDeviation(float radius, int segments, int rings) {
  // A chord's middle lies at the cosine of half its angle: pi / segments around, and a quarter of
  // pi / rings along. Radius 0.5 with 12 segments and 4 rings gives 0.5 * (1 - 0.966 * 0.981),
  // about 0.026.
  return radius * (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)) *
                              std::cos(0.25f * Mathf::PI / static_cast<float>(rings)));
}

std::mutex& StandInMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<const Mesh*, std::vector<CoarserMesh>>& StandIns() {
  static std::map<const Mesh*, std::vector<CoarserMesh>> table;
  return table;
}

// Segments around the axis and sides around the tube of the torus's stand-ins, finest first.
constexpr std::pair<int, int> kCoarserTori[] = {{16, 8}, {16, 6}, {12, 6}, {8, 4}};

// How far inside a torus its facets lie at most: the sag of the tube's sides plus that of the
// chords around the axis at the outer rim.
float TorusDeviation(float radius, float tube, int segments, int sides) {
  // Radius 1 and tube 0.25 with 12 segments and 6 sides give about 0.043 + 0.033 = 0.076.
  return (radius + tube) * (1.0f - std::cos(Mathf::PI / static_cast<float>(segments))) +
         tube * (1.0f - std::cos(Mathf::PI / static_cast<float>(sides)));
}

void RegisterStandIns(const Mesh* full, std::vector<CoarserMesh> coarser) {
  std::lock_guard lock(StandInMutex());
  StandIns().emplace(full, std::move(coarser));
}

// A sphere or capsule and its coarser stand-ins.
std::shared_ptr<const Mesh> MakeRound(float radius, float height, int segments, int rings) {
  std::shared_ptr<const Mesh> full = MakeCapsule(radius, height, segments, rings);
  std::vector<CoarserMesh> coarser;
  for (const auto& [s, k] : kCoarserRounds) {
    if (s >= segments) continue;
    const int r = std::min(k, rings);
    // The radius is clamped as in MakeCapsule, so that the deviation fits the mesh really made.
    coarser.push_back({MakeCapsule(radius, height, s, r), RoundDeviation(std::max(radius, 1e-4f), s, r)});
  }
  RegisterStandIns(full.get(), std::move(coarser));
  return full;
}

// A torus and its coarser stand-ins.
std::shared_ptr<const Mesh> MakeRing(float radius, float tube, int segments, int sides) {
  std::shared_ptr<const Mesh> full = MakeTorus(radius, tube, segments, sides);
  std::vector<CoarserMesh> coarser;
  for (const auto& [s, k] : kCoarserTori) {
    if (s > segments || k > sides || (s == segments && k == sides)) continue;
    coarser.push_back({MakeTorus(radius, tube, s, k), TorusDeviation(std::fabs(radius), std::fabs(tube), s, k)});
  }
  RegisterStandIns(full.get(), std::move(coarser));
  return full;
}

// Each lambda has its own type, so Capsule and Torus get separate caches although their keys are
// both pairs of floats; passing the same callable type from both would mix their meshes. The lock
// is held while making, so a mesh is built once and `make` must not come back to the same cache.
template <class Key, class Make>
std::shared_ptr<const Mesh> Cached(const Key& key, Make make) {
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const Mesh>> cache;
  std::lock_guard lock(mutex);
  auto& slot = cache[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace

namespace Meshes {

std::shared_ptr<const Mesh> Box() {
  static const std::shared_ptr<const Mesh> box = MakeBox();
  return box;
}

std::shared_ptr<const Mesh> Sphere() {
  static const std::shared_ptr<const Mesh> sphere = MakeRound(0.5f, 1.0f, 20, 6);
  return sphere;
}

std::shared_ptr<const Mesh> Cylinder() {
  static const std::shared_ptr<const Mesh> cylinder = [] {
    Mesh m;
    // The side and both caps use the same 24 segments, so that their rims meet without gaps.
    Lathe(m, {{-0.5f, 0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, 24);
    Cap(m, 0.5f, 0.5f, 1.0f, 24);
    Cap(m, -0.5f, 0.5f, -1.0f, 24);
    return Finish(std::move(m));
  }();
  return cylinder;
}

std::shared_ptr<const Mesh> Capsule(float radius, float height) {
  // The key holds the sizes as given, before clamping: (1, 1) and (1, 2) are kept as two equal
  // meshes.
  return Cached(std::pair{radius, height}, [&] { return MakeRound(radius, height, 16, 4); });
}

std::shared_ptr<const Mesh> Torus(float radius, float tubeRadius) {
  return Cached(std::pair{radius, tubeRadius}, [&] { return MakeRing(radius, tubeRadius, 24, 12); });
}

const std::vector<CoarserMesh>& CoarserVersions(const Mesh& mesh) {
  static const std::vector<CoarserMesh> none;
  std::lock_guard lock(StandInMutex());
  const auto it = StandIns().find(&mesh);
  // The reference outlives the lock because entries are never erased or changed, and a std::map
  // does not move them when others are added. A copy of a shared mesh has another address and gets
  // the empty list.
  return it == StandIns().end() ? none : it->second;
}

// Makes a new, unshared tube with open ends, hence no Finish. Neighbouring points within a
// millionth of each other are merged; if fewer than two remain, the mesh is returned without
// vertices.
std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points, float radius, int sides) {
  auto m = std::make_shared<Mesh>();
  std::vector<Vector3> pts;
  for (const Vector3& p : points) {
    if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-12f) pts.push_back(p);
  }
  if (pts.size() < 2) return m;
  sides = std::max(sides, 3);
  // Frames carried along the curve without twisting (parallel transport).
  Vector3 tangent = (pts[1] - pts[0]).Normalized();
  // A nearly vertical start is crossed with right instead, as its cross product with up would
  // almost vanish.
  Vector3 normal = Vector3::Cross(tangent, std::fabs(tangent.y) < 0.9f ? Vector3::up() : Vector3::right()).Normalized();
  float length = 0.0f;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vector3 t = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    // At an inner point the two neighbouring directions are averaged, each at unit length so that
    // the longer piece does not outweigh the other.
    if (i > 0 && i + 1 < pts.size()) t = (pts[i + 1] - pts[i]).Normalized() + (pts[i] - pts[i - 1]).Normalized();
    t = t.Normalized();
    // Where the curve doubles straight back the two directions cancel and leave nothing to
    // normalize, so the last tangent is kept.
    if (t.SqrMagnitude() < 0.5f) t = tangent;
    // Takes out of the previous normal only what lies along the new tangent, so the ring turns no
    // more than the curve does.
    normal = (normal - t * Vector3::Dot(normal, t)).Normalized();
    if (normal.SqrMagnitude() < 0.5f) normal = Vector3::Cross(t, Vector3::right()).Normalized();
    tangent = t;
    const Vector3 binormal = Vector3::Cross(t, normal);
    if (i > 0) length += (pts[i] - pts[i - 1]).Magnitude();
    for (int s = 0; s <= sides; ++s) {
      const float u = static_cast<float>(s) / sides;
      const float a = u * 2.0f * Mathf::PI;
      const Vector3 n = normal * std::cos(a) + binormal * std::sin(a);
      // v is the length along the curve, not a share of it, so a pattern keeps its scale on longer
      // tubes.
      Add(*m, pts[i] + n * radius, n, {u, length});
    }
  }
  GridQuads(*m, static_cast<uint32_t>(pts.size() - 1), static_cast<uint32_t>(sides));
  OrientTriangles(*m);
  return m;
}

namespace {

// Sides around and the step between the kept points of a tube's stand-ins, finest first.
constexpr std::pair<int, int> kCoarserTubes[] = {{6, 1}, {6, 2}, {4, 2}, {4, 4}};

// Every `step`th point of the curve, the last one always kept.
std::vector<Vector3> EveryNth(const std::vector<Vector3>& points, int step) {
  std::vector<Vector3> kept;
  for (size_t i = 0; i < points.size(); i += static_cast<size_t>(step)) kept.push_back(points[i]);
  // Six points with step 4 keep 0, 4 and 5, so the tube still ends where the curve does. The step
  // must be at least 1.
  if (!points.empty() && (points.size() - 1) % static_cast<size_t>(step) != 0) kept.push_back(points.back());
  return kept;
}

// How far the left-out points of the curve lie from the chords between the kept ones.
float ChordSag(const std::vector<Vector3>& points, int step) {
  float sag = 0.0f;
  for (size_t a = 0; a + 1 < points.size(); a += static_cast<size_t>(step)) {
    // The spans match those of EveryNth, the last one cut short at the end. For (0,0,0), (1,1,0),
    // (2,0,0) and step 2, the middle point lies 1 from the chord.
    const size_t b = std::min(a + static_cast<size_t>(step), points.size() - 1);
    const Vector3 chord = points[b] - points[a];
    const float length2 = std::max(chord.SqrMagnitude(), 1e-12f);
    for (size_t i = a + 1; i < b; ++i) {
      const float t = std::clamp(Vector3::Dot(points[i] - points[a], chord) / length2, 0.0f, 1.0f);
      sag = std::max(sag, (points[i] - (points[a] + chord * t)).Magnitude());
    }
  }
  return sag;
}

// A tube and its coarser stand-ins.
std::shared_ptr<const Mesh> MakeSharedTube(const std::vector<Vector3>& points, float radius, int sides) {
  std::shared_ptr<const Mesh> full = Tube(points, radius, sides);
  std::vector<CoarserMesh> coarser;
  int lastSides = sides, lastStep = 1;
  for (const auto& [s, step] : kCoarserTubes) {
    if (s > lastSides || (s == lastSides && step <= lastStep) || step + 1 >= static_cast<int>(points.size())) continue;
    const float deviation = std::fabs(radius) * (1.0f - std::cos(Mathf::PI / static_cast<float>(s))) + ChordSag(points, step);
    coarser.push_back({Tube(EveryNth(points, step), radius, s), deviation});
    lastSides = s, lastStep = step;
  }
  RegisterStandIns(full.get(), std::move(coarser));
  return full;
}

}  // namespace

std::shared_ptr<const Mesh> SharedTube(const std::vector<Vector3>& points, float radius, int sides) {
  // Clamped before the key is made, so 0 and 3 sides share one mesh.
  sides = std::max(sides, 3);
  // Kept for good, like the primitives, so the stand-ins are never another mesh's.
  std::vector<float> key;
  // The whole curve is the key, compared float by float, and each different one stays in memory; a
  // curve that keeps changing belongs in Tube.
  for (const Vector3& p : points) key.insert(key.end(), {p.x, p.y, p.z});
  key.insert(key.end(), {radius, static_cast<float>(sides)});
  return Cached(key, [&] { return MakeSharedTube(points, radius, sides); });
}

}  // namespace Meshes
}  // namespace engine

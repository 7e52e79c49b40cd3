#include "content/templates/ClimberMeshes.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Meshes.h"
#include "game/player/TailPose.h"

namespace content::climber {

namespace {

using engine::Mathf;
using engine::Vector3;
using Varko::Player::TailPose;

float Smooth(float edge0, float edge1, float x) {
  const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// ---- body ----

// A ball a little wider at the bottom, like a seated animal.
Vector3 BodyBase(Vector3 p) {
  const float widen = 1.0f + 0.1f * Smooth(0.3f, -0.5f, p.y);
  return {p.x * widen, p.y * 1.04f, p.z * widen * 0.96f};
}

// The belly grows forward and down.
Vector3 Belly(Vector3 p, Vector3 n) {
  const float front = Mathf::Max(0.0f, n.z);
  const float low = Smooth(0.25f, -0.25f, p.y);
  return p + n * (0.16f * front * front * low);
}

// Cheeks and hips fill out sideways.
Vector3 Cheeks(Vector3 p, Vector3 n) {
  const float side = std::fabs(n.x);
  const float sag = Smooth(0.4f, -0.4f, p.y);
  return p + Vector3{n.x, -0.2f * sag, n.z * 0.3f} * (0.12f * side * (0.5f + 0.5f * sag));
}

std::shared_ptr<const engine::Mesh> MakeBody() {
  engine::Mesh m = *engine::Meshes::Sphere();
  const std::vector<Vector3> sphere = m.positions;
  for (Vector3& p : m.positions) p = BodyBase(p);
  // The shapes push along the sphere's own directions, the same for the seam vertices the sphere
  // doubles up, so no seam opens.
  std::vector<Vector3> belly, cheeks;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vector3 n = sphere[i].Normalized();
    belly.push_back(Belly(m.positions[i], n));
    cheeks.push_back(Cheeks(m.positions[i], n));
  }
  m.AddBlendShape("belly", belly);
  m.AddBlendShape("cheeks", cheeks);
  engine::OrientTriangles(m);
  return std::make_shared<const engine::Mesh>(std::move(m));
}

// ---- tail ----

// The curve is worked out in fine steps and the tube's rings put on every other one (and on the
// last but one, so the tip's cone keeps its length): the bends are gentle enough that the chords
// between the rings stray a fraction of a pixel from the curve, and each ring left out is twenty
// triangles fewer to draw.
constexpr int kCurveSteps = 48;
constexpr int kTailSides = 10;
constexpr float kTailRoot = 0.065f;  // tube radius at the root, mesh units
constexpr float kTailTip = 0.025f;

bool HasRing(int step) { return step % 2 == 0 || step == kCurveSteps - 1; }

struct Curve {
  std::vector<Vector3> points;
  std::vector<Vector3> tangents;
  std::vector<float> along;  // 0 at the root to 1 at the tip
  void Add(int step, Vector3 point, Vector3 tangent) {
    if (!HasRing(step)) return;
    points.push_back(point);
    tangents.push_back(tangent);
    along.push_back(static_cast<float>(step) / kCurveSteps);
  }
};

// At rest the tail leaves the body straight back and rolls up into a hook above itself: its
// tangent turns from +z through up to 160 degrees, tighter towards the tip. (A turn of half a
// circle or more would have no least turn from +z.)
constexpr float kCoilLength = 0.75f;
constexpr float kCoilTurn = 160.0f;

Curve CoiledCurve() {
  Curve c;
  Vector3 p;
  for (int i = 0; i <= kCurveSteps; ++i) {
    const float u = static_cast<float>(i) / kCurveSteps;
    const float angle = kCoilTurn * std::pow(u, 1.6f) * Mathf::Deg2Rad;
    const Vector3 tangent{0.0f, std::sin(angle), std::cos(angle)};
    c.Add(i, p, tangent);
    p += tangent * (kCoilLength / kCurveSteps);
  }
  return c;
}

Curve StraightCurve() {
  Curve c;
  for (int i = 0; i <= kCurveSteps; ++i) {
    c.Add(i, {0.0f, 0.0f, static_cast<float>(i) / kCurveSteps / TailPose::kLengthScale}, Vector3::forward());
  }
  return c;
}

// The least turn from +z to `tangent`.
engine::Quaternion FromForward(Vector3 tangent) {
  const Vector3 axis = Vector3::Cross(Vector3::forward(), tangent);
  const float sine = axis.Magnitude();
  if (sine < 1e-6f) return engine::Quaternion::identity();
  const float angle = std::atan2(sine, Vector3::Dot(Vector3::forward(), tangent)) * Mathf::Rad2Deg;
  return engine::Quaternion::AngleAxis(angle, axis / sine);
}

// Vertex positions and normals of a tube along the curve, ring by ring, with `kTailSides + 1`
// vertices to a ring (the seam doubled for the texture coordinates).
void Tube(const Curve& c, std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
  const size_t last = c.points.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    // Thinning towards the tip, closed by a last ring of nothing.
    const float radius = i == last ? 0.0f : Mathf::Lerp(kTailRoot, kTailTip, c.along[i]);
    const engine::Quaternion turn = FromForward(c.tangents[i]);
    for (int s = 0; s <= kTailSides; ++s) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(s) / kTailSides;
      const Vector3 out = turn * Vector3{std::cos(a), std::sin(a), 0.0f};
      positions.push_back(c.points[i] + out * radius);
      normals.push_back(i == last ? c.tangents[i] : out);
    }
  }
}

std::shared_ptr<const engine::Mesh> MakeTail() {
  std::vector<Vector3> restP, restN, straightP, straightN;
  const Curve coiled = CoiledCurve();
  Tube(coiled, restP, restN);
  Tube(StraightCurve(), straightP, straightN);
  const uint32_t rings = static_cast<uint32_t>(coiled.points.size());

  // The base shape is chosen so that the rest weight shows the coil exactly.
  const float w = TailPose::kRestWeight / 100.0f;
  engine::Mesh m;
  for (size_t i = 0; i < restP.size(); ++i) {
    m.positions.push_back((restP[i] - straightP[i] * w) / (1.0f - w));
    m.normals.push_back(((restN[i] - straightN[i] * w) / (1.0f - w)).Normalized());
  }
  for (float v : coiled.along) {
    for (int s = 0; s <= kTailSides; ++s) m.uvs.push_back({static_cast<float>(s) / kTailSides, v});
  }
  const uint32_t stride = kTailSides + 1;
  for (uint32_t r = 0; r + 1 < rings; ++r) {
    for (uint32_t s = 0; s < kTailSides; ++s) {
      const uint32_t a = r * stride + s;
      m.indices.insert(m.indices.end(), {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride});
    }
  }
  m.AddBlendShape("straight", straightP, straightN);
  // Wound by the straight shape, whose normals are all well defined.
  engine::Mesh straight = m;
  straight.positions = straightP;
  straight.normals = straightN;
  engine::OrientTriangles(straight);
  m.indices = straight.indices;
  return std::make_shared<const engine::Mesh>(std::move(m));
}

}  // namespace

std::shared_ptr<const engine::Mesh> BodyMesh() {
  static const std::shared_ptr<const engine::Mesh> body = MakeBody();
  return body;
}

std::shared_ptr<const engine::Mesh> TailMesh() {
  static const std::shared_ptr<const engine::Mesh> tail = MakeTail();
  return tail;
}

}  // namespace content::climber

#include <gtest/gtest.h>

#include "support/VectorNear.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

using namespace engine;

namespace {

struct Primitive {
  std::string name;
  std::function<std::shared_ptr<const Mesh>()> make;
  Vector3 extents;  // half size of the bounds
};

void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }

class Primitives : public ::testing::TestWithParam<Primitive> {};

TEST_P(Primitives, AreClosedOutwardAndSized) {
  const auto mesh = GetParam().make();
  ASSERT_GT(mesh->VertexCount(), 0);
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  for (const Vector3& n : mesh->normals) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-3f);
  for (uint32_t i : mesh->indices) ASSERT_LT(i, static_cast<uint32_t>(mesh->VertexCount()));
  // Clockwise seen from outside: in left-handed space the face's cross product points along the
  // normals, and the normals point away from the centre.
  int faces = 0;
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const Vector3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                  c = mesh->positions[mesh->indices[i + 2]];
    const Vector3 face = Vector3::Cross(b - a, c - a);
    if (face.SqrMagnitude() < 1e-12f) continue;  // a pole's sliver
    const Vector3 n = mesh->normals[mesh->indices[i]];
    EXPECT_GT(Vector3::Dot(face, n), 0.0f) << GetParam().name << " triangle " << i / 3;
    ++faces;
  }
  EXPECT_GT(faces, 10);
  EXPECT_TRUE(mesh->closed) << "no back face can show, so none is drawn";
  const Bounds b = mesh->GetBounds();
  EXPECT_NEAR(b.extents.x, GetParam().extents.x, 1e-3f);
  EXPECT_NEAR(b.extents.y, GetParam().extents.y, 1e-3f);
  EXPECT_NEAR(b.extents.z, GetParam().extents.z, 1e-3f);
  EXPECT_NEAR(b.center.Magnitude(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitives,
    ::testing::Values(Primitive{"box", Meshes::Box, {0.5f, 0.5f, 0.5f}},
                      Primitive{"sphere", Meshes::Sphere, {0.5f, 0.5f, 0.5f}},
                      Primitive{"cylinder", Meshes::Cylinder, {0.5f, 0.5f, 0.5f}},
                      Primitive{"capsule", [] { return Meshes::Capsule(0.25f, 2.0f); }, {0.25f, 1.0f, 0.25f}},
                      Primitive{"torus", [] { return Meshes::Torus(1.0f, 0.25f); }, {1.25f, 0.25f, 1.25f}}),
    [](const auto& info) { return info.param.name; });

TEST(Meshes, SphereVerticesLieOnTheSphere) {
  for (const Vector3& p : Meshes::Sphere()->positions) ASSERT_NEAR(p.Magnitude(), 0.5f, 1e-4f);
}

TEST(Meshes, EqualPrimitivesAreShared) {
  EXPECT_EQ(Meshes::Box(), Meshes::Box());
  EXPECT_EQ(Meshes::Torus(1.0f, 0.2f), Meshes::Torus(1.0f, 0.2f));
  EXPECT_NE(Meshes::Torus(1.0f, 0.2f), Meshes::Torus(1.0f, 0.3f));
}

TEST(Meshes, ACapsuleIsAtLeastASphere) {
  const Bounds b = Meshes::Capsule(0.5f, 0.2f)->GetBounds();
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-3f);
}

TEST(Meshes, TubeFollowsItsCurveAndCountsLengthAlongV) {
  const std::vector<Vector3> curve{{0, 0, 0}, {0, 3, 0}, {0, 3, 4}, {0, 3, 4}};  // the repeat is dropped
  const auto tube = Meshes::Tube(curve, 0.1f, 6);
  ASSERT_EQ(tube->VertexCount(), 3 * 7);
  EXPECT_EQ(tube->indices.size(), 2u * 6 * 6);
  EXPECT_FLOAT_EQ(tube->uvs.back().y, 7.0f);
  // Every ring sits at its point, a radius away.
  for (int ring = 0; ring < 3; ++ring) {
    const Vector3 centre = curve[static_cast<size_t>(ring)];
    for (int s = 0; s < 7; ++s) {
      EXPECT_NEAR((tube->positions[static_cast<size_t>(ring * 7 + s)] - centre).Magnitude(), 0.1f, 1e-4f);
    }
  }
  EXPECT_FALSE(tube->closed) << "open ends show its inside";
  EXPECT_EQ(Meshes::Tube({{1, 1, 1}}, 0.1f)->VertexCount(), 0);
  EXPECT_EQ(Meshes::Tube({{1, 1, 1}, {1, 1, 1}}, 0.1f)->VertexCount(), 0);
}

// How far a point lies inside a capsule around the y axis from -half to half (a sphere when half
// is 0), or inside a torus around the y axis.
std::function<float(Vector3)> InsideCapsule(float radius, float half) {
  return [=](Vector3 p) { return radius - (p - Vector3{0, std::clamp(p.y, -half, half), 0}).Magnitude(); };
}
std::function<float(Vector3)> InsideTorus(float radius, float tube) {
  return [=](Vector3 p) { return tube - Vector2{std::hypot(p.x, p.z) - radius, p.y}.Magnitude(); };
}

TEST(Meshes, RoundPrimitivesHaveCoarserStandInsThatStrayNoFurtherThanTheySay) {
  struct Round {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    std::function<float(Vector3)> inside;  // of the true shape
  };
  const Round rounds[] = {{"sphere", Meshes::Sphere(), InsideCapsule(0.5f, 0.0f)},
                          {"capsule", Meshes::Capsule(0.25f, 2.0f), InsideCapsule(0.25f, 0.75f)},
                          {"torus", Meshes::Torus(0.5f, 0.08f), InsideTorus(0.5f, 0.08f)},
                          {"thick torus", Meshes::Torus(0.3f, 0.25f), InsideTorus(0.3f, 0.25f)}};
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    const std::vector<CoarserMesh>& coarser = Meshes::CoarserVersions(*round.mesh);
    ASSERT_FALSE(coarser.empty());
    size_t triangles = round.mesh->indices.size();
    float deviation = 0.0f;
    for (const CoarserMesh& c : coarser) {
      EXPECT_LT(c.mesh->indices.size(), triangles) << "each coarser than the last";
      EXPECT_GT(c.deviation, deviation);
      triangles = c.mesh->indices.size();
      deviation = c.deviation;
      EXPECT_TRUE(c.mesh->closed);
      EXPECT_TRUE(Meshes::CoarserVersions(*c.mesh).empty());
      // Corners on the true shape, the middle of every facet within the stated deviation of it.
      for (const Vector3& p : c.mesh->positions) ASSERT_NEAR(round.inside(p), 0.0f, 1e-4f);
      float deepest = 0.0f;
      for (size_t i = 0; i + 2 < c.mesh->indices.size(); i += 3) {
        const Vector3 middle = (c.mesh->positions[c.mesh->indices[i]] + c.mesh->positions[c.mesh->indices[i + 1]] +
                                c.mesh->positions[c.mesh->indices[i + 2]]) / 3.0f;
        deepest = std::max(deepest, round.inside(middle));
      }
      EXPECT_LE(deepest, c.deviation + 1e-5f);
      EXPECT_GT(deepest, c.deviation * 0.4f) << "a bound that means something";
    }
  }
  // Only the shared round primitives have them: not other shapes, nor a copy that may be changed.
  const Mesh copy = *Meshes::Sphere();
  for (const Mesh* other : {Meshes::Box().get(), Meshes::Cylinder().get(), &copy}) {
    EXPECT_TRUE(Meshes::CoarserVersions(*other).empty());
  }
}

// How far a point lies inside a round tube of `radius` along the polyline.
float InsideTube(const std::vector<Vector3>& line, float radius, Vector3 p) {
  float nearest = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vector3 d = line[i + 1] - line[i];
    const float t = std::clamp(Vector3::Dot(p - line[i], d) / d.SqrMagnitude(), 0.0f, 1.0f);
    nearest = std::min(nearest, (p - (line[i] + d * t)).Magnitude());
  }
  return radius - nearest;
}

TEST(Meshes, SharedTubesHaveCoarserStandInsWithinTheirStatedDeviation) {
  // An arc like a banana's, finely sampled.
  std::vector<Vector3> arc;
  for (int i = 0; i <= 12; ++i) {
    const float a = (-50.0f + 100.0f * static_cast<float>(i) / 12.0f) * 3.14159265f / 180.0f;
    arc.push_back({0.0f, 0.4f - 0.4f * std::cos(a), 0.4f * std::sin(a)});
  }
  const float radius = 0.1f;
  const auto tube = Meshes::SharedTube(arc, radius, 10);
  EXPECT_EQ(Meshes::SharedTube(arc, radius, 10), tube) << "equal tubes are shared";
  EXPECT_NE(Meshes::SharedTube(arc, radius, 8), tube);
  EXPECT_EQ(tube->indices, Meshes::Tube(arc, radius, 10)->indices) << "the full one is the plain tube";
  // How deep inside the true tube the middles of the full mesh's own facets lie: the stand-ins are
  // measured against the true shape, of which the full mesh is a close copy.
  auto deepest = [&](const Mesh& m) {
    float d = 0.0f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vector3 middle = (m.positions[m.indices[i]] + m.positions[m.indices[i + 1]] + m.positions[m.indices[i + 2]]) / 3.0f;
      d = std::max(d, InsideTube(arc, radius, middle));
    }
    return d;
  };
  const std::vector<CoarserMesh>& coarser = Meshes::CoarserVersions(*tube);
  ASSERT_GE(coarser.size(), 3u);
  size_t triangles = tube->indices.size();
  float deviation = 0.0f;
  for (const CoarserMesh& c : coarser) {
    EXPECT_LT(c.mesh->indices.size(), triangles) << "each coarser than the last";
    EXPECT_GE(c.deviation, deviation);
    triangles = c.mesh->indices.size();
    deviation = c.deviation;
    EXPECT_FALSE(c.mesh->closed);
    EXPECT_LE(deepest(*c.mesh), c.deviation + deepest(*tube) + 1e-5f);
    EXPECT_GT(deepest(*c.mesh), c.deviation * 0.3f) << "a bound that means something";
    // It still runs from end to end.
    EXPECT_NEAR((c.mesh->positions.front() - arc.front()).Magnitude(), radius, 1e-4f);
    EXPECT_NEAR((c.mesh->positions.back() - arc.back()).Magnitude(), radius, 1e-4f);
  }
  EXPECT_LE(coarser.back().mesh->indices.size(), tube->indices.size() / 8);
  // A plain tube is the caller's own to change: no stand-ins.
  EXPECT_TRUE(Meshes::CoarserVersions(*Meshes::Tube(arc, radius, 10)).empty());
}

TEST(Mesh, MorphAddsWeightedShapes) {
  Mesh m = *Meshes::Box();
  std::vector<Vector3> taller = m.positions;
  for (Vector3& p : taller) p.y *= 3.0f;
  std::vector<Vector3> wider = m.positions;
  for (Vector3& p : wider) p.x *= 2.0f;
  ASSERT_TRUE(m.AddBlendShape("tall", taller));
  ASSERT_TRUE(m.AddBlendShape("wide", wider));
  EXPECT_FALSE(m.AddBlendShape("bad", {Vector3{}}));
  EXPECT_EQ(m.BlendShapeCount(), 2);
  EXPECT_EQ(m.BlendShapeIndex("wide"), 1);
  EXPECT_EQ(m.BlendShapeIndex("none"), -1);

  std::vector<Vector3> pos, nor;
  m.Morph({50.0f, 100.0f}, pos, nor);
  for (size_t i = 0; i < pos.size(); ++i) {
    EXPECT_NEAR(pos[i].y, m.positions[i].y * 2.0f, 1e-5f);  // half way to three times
    EXPECT_NEAR(pos[i].x, m.positions[i].x * 2.0f, 1e-5f);
    EXPECT_NEAR(nor[i].Magnitude(), 1.0f, 1e-4f);
  }
  m.Morph({}, pos, nor);
  EXPECT_EQ(pos, m.positions);
}

TEST(Mesh, BoundsHoldTheMeshUnderEveryBlendShapeWeighting) {
  Mesh m = *Meshes::Box();  // from -0.5 to 0.5
  std::vector<Vector3> taller = m.positions, shifted = m.positions;
  for (Vector3& p : taller) p.y *= 3.0f;
  for (Vector3& p : shifted) p.z -= 4.0f;
  ASSERT_TRUE(m.AddBlendShape("tall", taller));
  ASSERT_TRUE(m.AddBlendShape("back", shifted));
  const Bounds b = m.GetBounds();
  // y reaches 1.5 at full "tall"; z reaches -4.5 at full "back" and 0.5 at none.
  testing_support::ExpectNear(b.center, {0, 0, -2});
  testing_support::ExpectNear(b.extents, {0.5f, 1.5f, 2.5f});
  // Every weighting of the two lies inside.
  std::vector<Vector3> pos, nor;
  for (const auto& weights : {std::vector<float>{100, 100}, {100, 0}, {30, 70}}) {
    m.Morph(weights, pos, nor);
    for (const Vector3& p : pos) {
      EXPECT_LE(std::fabs(p.y - b.center.y), b.extents.y + 1e-5f);
      EXPECT_LE(std::fabs(p.z - b.center.z), b.extents.z + 1e-5f);
    }
  }
}

TEST(Mesh, RecalculatedNormalsPointOutwards) {
  Mesh m = *Meshes::Sphere();
  m.RecalculateNormals();
  for (size_t i = 0; i < m.positions.size(); ++i) {
    if (std::fabs(m.positions[i].y) > 0.49f) continue;  // the poles' slivers
    EXPECT_GT(Vector3::Dot(m.normals[i], m.positions[i]), 0.4f) << i;
  }
}

}  // namespace

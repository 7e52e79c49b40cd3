#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/world/Course.h"
#include "content/world/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

// The street of a course running from `from` to `to` along z, its top at y `top`.
class Street : public testing_support::EngineFixture {
 protected:
  struct Dash {
    Vector3 min, max;
  };
  engine::GameObject* root = nullptr;
  std::vector<engine::MeshRenderer*> lanes;

  void Build(float from, float to, float top) {
    content::Course course;
    course.streetTop = top;
    course.deathZones.push_back({{from, top - 50.0f}, {to, top}});
    root = engine::GameObject::Create("World");
    content::world::BuildScenery(course, root->transform());
    lanes.clear();
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      if (r->gameObject().Name() == "Lane") lanes.push_back(r);
    }
  }
  // Every dash as the box it fills in the world, along the street.
  std::vector<Dash> Dashes() const {
    std::vector<Dash> out;
    for (const engine::MeshRenderer* lane : lanes) {
      const engine::Mesh& mesh = *lane->GetMesh();
      const Vector3 at = lane->transform().Position();
      constexpr size_t kBoxVertices = 24;
      EXPECT_EQ(mesh.positions.size() % kBoxVertices, 0u);
      for (size_t first = 0; first + kBoxVertices <= mesh.positions.size(); first += kBoxVertices) {
        Dash d{mesh.positions[first] + at, mesh.positions[first] + at};
        for (size_t v = first; v < first + kBoxVertices; ++v) {
          const Vector3 p = mesh.positions[v] + at;
          d.min = {std::min(d.min.x, p.x), std::min(d.min.y, p.y), std::min(d.min.z, p.z)};
          d.max = {std::max(d.max.x, p.x), std::max(d.max.y, p.y), std::max(d.max.z, p.z)};
        }
        out.push_back(d);
      }
    }
    std::sort(out.begin(), out.end(), [](const Dash& a, const Dash& b) { return a.min.z < b.min.z; });
    return out;
  }
};

// A dash 3 long every 7 from the street's start for as long as one starts on it, each 0.35 wide
// and 0.05 thick just above the road, behind the course plane: the marks a road has.
TEST_F(Street, ItsDashesAreThreeLongEverySevenFromOneEndToTheOther) {
  struct Case {
    float from, to, top;
  };
  for (const Case& c : {Case{-60.0f, 250.0f, 0.0f}, Case{-60.5f, 1000.0f, 2.0f}, Case{0.0f, 7.0f * 64, 0.0f},
                        Case{0.0f, 7.0f * 64 + 0.1f, 0.0f}, Case{3.0f, 4.0f, 0.0f}}) {
    SCOPED_TRACE(c.to);
    Build(c.from, c.to, c.top);
    std::vector<float> starts;
    for (float z = c.from; z < c.to; z += 7.0f) starts.push_back(z);
    const std::vector<Dash> dashes = Dashes();
    ASSERT_EQ(dashes.size(), starts.size());
    for (size_t i = 0; i < dashes.size(); ++i) {
      EXPECT_NEAR(dashes[i].min.z, starts[i], 1e-3f) << i;
      EXPECT_NEAR(dashes[i].max.z - dashes[i].min.z, 3.0f, 1e-3f) << i;
      EXPECT_NEAR(dashes[i].max.x - dashes[i].min.x, 0.35f, 1e-4f) << i;
      EXPECT_NEAR((dashes[i].max.x + dashes[i].min.x) * 0.5f, -8.0f, 1e-4f) << i;
      EXPECT_NEAR(dashes[i].min.y, c.top - 0.005f, 1e-4f) << i;
      EXPECT_NEAR(dashes[i].max.y, c.top + 0.045f, 1e-4f) << i;
    }
    root->SetActive(false);
  }
}

// The street grows with the course, the objects and meshes of its marks hardly: the longest street
// a course file can ask for (its farthest points 100000 out either way, and a margin of 10000)
// holds some 31000 dashes in a few hundred objects sharing two meshes; a level's street in one.
TEST_F(Street, ItsMarksCostOneObjectARunAndAtMostTwoMeshes) {
  struct Case {
    float from, to;
    size_t objects;
  };
  const float longest = 110000.0f;
  for (const Case& c : {Case{-60.0f, 250.0f, 1u}, Case{-longest, longest, 492u}}) {
    SCOPED_TRACE(c.to);
    Build(c.from, c.to, 0.0f);
    EXPECT_EQ(lanes.size(), c.objects);
    std::set<const engine::Mesh*> meshes;
    size_t dashes = 0;
    for (const engine::MeshRenderer* lane : lanes) {
      meshes.insert(lane->GetMesh().get());
      dashes += lane->GetMesh()->positions.size() / 24;
    }
    EXPECT_LE(meshes.size(), 2u);
    EXPECT_EQ(dashes, static_cast<size_t>(std::ceil((c.to - c.from) / 7.0f)));
    for (const engine::MeshRenderer* lane : lanes) {
      EXPECT_LE(lane->GetMesh()->positions.size(), 24u * content::world::kLaneDashesPerRun);
    }
    root->SetActive(false);
  }
}

}  // namespace

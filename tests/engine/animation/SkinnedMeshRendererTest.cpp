/*
 * Checks the list of blend shape weights that a renderer keeps by index, and the revision number
 * that tells others whether a weight has really changed. SetUp makes a fresh component for each
 * test, so every test starts with no weights stored and builds its own list by setting them.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SkinnedMeshRendererTest : public testing_support::EngineFixture {
 protected:
  SkinnedMeshRenderer* mesh = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    mesh = GameObject::Create("tail")->AddComponent<SkinnedMeshRenderer>();
  }
};

TEST_F(SkinnedMeshRendererTest, KeepsWeightsByIndexForTheMorphTargets) {
  EXPECT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);
  mesh->SetBlendShapeWeight(1, 120.0f);  // beyond 100 is kept: the body grows past its target
  mesh->SetBlendShapeWeight(0, 24.0f);
  EXPECT_EQ(mesh->GetBlendShapeWeight(0), 24.0f);
  EXPECT_EQ(mesh->GetBlendShapeWeight(1), 120.0f);
  // Index 7 lies past the two stored weights. Reading it gives 0 and, as the next check shows,
  // does not lengthen the list.
  EXPECT_EQ(mesh->GetBlendShapeWeight(7), 0.0f);
  EXPECT_EQ(mesh->BlendShapeWeights(), (std::vector<float>{24.0f, 120.0f}));
}

TEST_F(SkinnedMeshRendererTest, TheRevisionMovesOnlyWithRealChanges) {
  const uint64_t start = mesh->Revision();
  mesh->SetBlendShapeWeight(0, 50.0f);
  const uint64_t once = mesh->Revision();
  EXPECT_GT(once, start);
  mesh->SetBlendShapeWeight(0, 50.0f);
  EXPECT_EQ(mesh->Revision(), once);
  mesh->SetBlendShapeWeight(2, 0.0f);  // grows the list, but no weight changed
  EXPECT_EQ(mesh->Revision(), once);
}

// A refused index must leave no trace but the logged error: the list stays empty and reading the
// same index gives 0.
TEST_F(SkinnedMeshRendererTest, NegativeIndicesAreRefused) {
  mesh->SetBlendShapeWeight(-1, 10.0f);
  EXPECT_EQ(mesh->GetBlendShapeWeight(-1), 0.0f);
  EXPECT_TRUE(mesh->BlendShapeWeights().empty());
  EXPECT_TRUE(Logged(LogType::Error, "index -1 is out of range"));
}

}  // namespace

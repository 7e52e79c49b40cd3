/*
 * Checks the shape of the climber's tail and body meshes and the animator that poses its parts.
 * The mesh tests morph a freshly built mesh at chosen blend shape weights and measure the vertices
 * that come back. The look tests build the look under a rotator object, then inspect the
 * animator's controller or set its flags, run frames and read the state name. The tail tests take
 * their weights and length scale from TailPose, so mesh and constants have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/templates/ClimberLook.h"
#include "content/templates/ClimberMeshes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/TailPose.h"
#include "tests/game/support/GameFixture.h"

using engine::Vector3;
using Varko::Player::TailPose;

namespace {

// Weights go in blend shape order, one for each shape; Morph fills the normals too, and they are
// dropped here.
std::vector<Vector3> Morphed(const engine::Mesh& mesh, std::vector<float> weights) {
  std::vector<Vector3> positions, normals;
  mesh.Morph(weights, positions, normals);
  return positions;
}

TEST(ClimberTail, StraightItIsARopeAlongZThatTheControllersScaleMakesExactlyAsLongAsTheShot) {
  const auto tail = content::climber::TailMesh();
  ASSERT_GE(tail->BlendShapeCount(), 1);
  const std::vector<Vector3> straight = Morphed(*tail, {TailPose::kStraightWeight});
  float farthest = 0.0f;
  for (const Vector3& p : straight) {
    EXPECT_LT(std::hypot(p.x, p.y), 0.1f) << "a straight tail stays on its axis";
    EXPECT_GE(p.z, -0.1f);
    // The farthest z stands for the unscaled length. The distance d cancels out of the check
    // below, which asks that this length times kLengthScale be 1 within 2 percent.
    farthest = std::max(farthest, p.z);
  }
  // Scaled along z by d x kLengthScale (the character's scale cancels), it ends d units away.
  for (float d : {2.0f, 9.5f, 30.0f}) EXPECT_NEAR(farthest * d * TailPose::kLengthScale, d, 0.02f * d);
}

TEST(ClimberTail, AtRestItCurlsUpIntoACoilUnderAUnitLong) {
  const auto tail = content::climber::TailMesh();
  const std::vector<Vector3> rest = Morphed(*tail, {TailPose::kRestWeight});
  float lowest = 1e9f, highest = -1e9f, back = 1e9f, front = -1e9f;
  for (const Vector3& p : rest) {
    lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
    back = std::min(back, p.z), front = std::max(front, p.z);
  }
  // At the rest scale of 3 on a character of 1.1 to 1.9 this is about the body's size.
  EXPECT_LT(front - back, 0.8f);
  EXPECT_LT(highest - lowest, 0.8f);
  EXPECT_GT(highest, 0.25f) << "it rolls up above its root";
  // The tip is the last vertex: it has come back over the tail, behind its farthest point.
  EXPECT_LT(rest.back().z, front - 0.05f);
  EXPECT_GT(rest.back().y, 0.25f);
}

TEST(ClimberTail, KeepsItsThicknessWhileItStraightens) {
  // Ring by ring, the tube's vertices stay about as far from the ring's middle as in the straight
  // tail, at every weight between rest and straight (the thin tip aside).
  const auto tail = content::climber::TailMesh();
  const std::vector<Vector3> straight = Morphed(*tail, {TailPose::kStraightWeight});
  const int vertices = tail->VertexCount();
  const int stride = 11;  // vertices to a ring
  ASSERT_EQ(vertices % stride, 0);
  const int rings = vertices / stride;
  // Mean distance of a ring's vertices from their own centre. It does not depend on where the ring
  // has moved or how it is turned, so a curled tail can be compared with the straight one. The
  // ring's last vertex is left out of both sums, so 10 of the 11 count.
  auto thickness = [&](const std::vector<Vector3>& p, int ring) {
    Vector3 centre;
    for (int s = 0; s < stride - 1; ++s) centre += p[ring * stride + s];
    centre /= static_cast<float>(stride - 1);
    float sum = 0.0f;
    for (int s = 0; s < stride - 1; ++s) sum += (p[ring * stride + s] - centre).Magnitude();
    return sum / static_cast<float>(stride - 1);
  };
  for (float w : {TailPose::kRestWeight, 40.0f, 62.0f, 80.0f}) {
    const std::vector<Vector3> p = Morphed(*tail, {w});
    // Multiplying before dividing keeps the fraction: 30 rings would give 22, so rings 0 to 21 are
    // checked.
    for (int ring = 0; ring < rings * 3 / 4; ++ring) {
      EXPECT_GT(thickness(p, ring), 0.7f * thickness(straight, ring)) << "weight " << w << " ring " << ring;
    }
  }
}

TEST(ClimberBody, GrowsOutwardWithBothShapesAndMoreBeyondAHundred) {
  const auto body = content::climber::BodyMesh();
  ASSERT_EQ(body->BlendShapeCount(), 2);
  const std::vector<Vector3> base = Morphed(*body, {0.0f, 0.0f});
  // Not a true volume but the sum of the vertices' distances from the origin, which rises as they
  // move outward.
  auto volume = [](const std::vector<Vector3>& p) {
    float sum = 0.0f;
    for (const Vector3& v : p) sum += v.Magnitude();
    return sum;
  };
  for (int shape = 0; shape < 2; ++shape) {
    // One shape at a time with the other held at 0: for shape 1 the weights are {0, 100} and {0,
    // 120}.
    std::vector<float> full(2, 0.0f), more(2, 0.0f);
    full[shape] = 100.0f;
    more[shape] = 120.0f;
    const std::vector<Vector3> grown = Morphed(*body, full);
    for (size_t i = 0; i < base.size(); ++i) {
      EXPECT_GE(grown[i].Magnitude(), base[i].Magnitude() - 1e-4f) << "shape " << shape << " vertex " << i;
    }
    EXPECT_GT(volume(grown), volume(base) * 1.01f) << "shape " << shape;
    // A weight beyond 100 has to keep extending the shape; clamping it at 100 would make the two
    // sums equal.
    EXPECT_GT(volume(Morphed(*body, more)), volume(grown)) << "shape " << shape;
  }
}

class ClimberLook : public game_testing::GameFixture {};

TEST_F(ClimberLook, EveryPoseOfItsAnimatorMovesPartsThatExist) {
  engine::GameObject* rotator = engine::GameObject::Create("varkoRotator");
  const content::climber::Look look = content::climber::BuildLook(rotator->transform());
  ASSERT_NE(look.animator, nullptr);
  const auto& controller = look.animator->Controller();
  ASSERT_NE(controller, nullptr);
  for (const char* parameter : {"Flight", "Climbing", "Previctory", "Victory"}) {
    EXPECT_GE(controller->ParameterIndex(parameter), 0) << parameter;
  }
  for (const char* state : {"Flight", "Climbing", "Previctory", "Victory"}) {
    const int index = controller->StateIndex(state);
    // Fatal, because a negative index must not reach the States() subscript below.
    ASSERT_GE(index, 0) << state;
    for (const auto& track : controller->States()[index].tracks) {
      // Track paths are looked up from the rotator, so renaming or moving a part under it breaks
      // the states that animate that part.
      EXPECT_NE(rotator->transform().Find(track.path), nullptr) << state << ": " << track.path;
    }
  }
  // The tail is the same fur as the body, and the flag waits hidden.
  EXPECT_EQ(look.tail->GetComponent<engine::MeshRenderer>()->Color(), look.body->GetComponent<engine::MeshRenderer>()->Color());
  EXPECT_FALSE(look.flag->ActiveSelf());
}

TEST_F(ClimberLook, EachFlagPicksItsPoseAndTheEndingsWinOverTheRest) {
  engine::GameObject* rotator = engine::GameObject::Create("varkoRotator");
  engine::Animator& animator = *content::climber::BuildLook(rotator->transform()).animator;
  struct Case {
    bool flight, climbing, previctory, victory;
    const char* state;
  };
  // The rows run in order on one animator, so each also tests the change from the row before.
  // Climbing wins over Flight, Previctory over Climbing and Victory over both; the last row goes
  // from Victory straight back to Swing.
  const Case cases[] = {
      {false, false, false, false, "Swing"},   {true, false, false, false, "Flight"},
      {true, true, false, false, "Climbing"},  {false, true, true, false, "Previctory"},
      {false, true, true, true, "Victory"},    {false, true, false, true, "Victory"},
      {false, false, false, false, "Swing"},
  };
  for (const Case& c : cases) {
    animator.SetBool("Flight", c.flight);
    animator.SetBool("Climbing", c.climbing);
    animator.SetBool("Previctory", c.previctory);
    animator.SetBool("Victory", c.victory);
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), c.state);
  }
}

}  // namespace

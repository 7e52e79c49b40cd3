#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kTick = 1.0f / 64.0f;

// A pickup that spins about y once a second, with a hazard below it whose blade swings about z
// from -30 to 30 degrees and back every two seconds.
constexpr const char* kController = R"({
  "states": {
    "Spin": {
      "duration": 2, "loop": true,
      "tracks": [
        {"path": "", "property": "localRotation", "keys": [[0, [0, 0, 0]], [2, [0, 720, 0]]]},
        {"path": "Blade", "property": "localRotation", "keys": [[0, [0, 0, -30]], [1, [0, 0, 30]], [2, [0, 0, -30]]]}
      ]
    }
  }
})";

class RotationTrack : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    pickup = GameObject::Create("pickup");
    blade = GameObject::Create("Blade", &pickup->transform());
    std::string error;
    auto controller = AnimatorController::Parse(nlohmann::ordered_json::parse(kController), "spin", error);
    ASSERT_NE(controller, nullptr) << error;
    pickup->AddComponent<Animator>()->SetController(controller);
  }
  void SecondsFromStart(float s) {
    while (Time::Now() < s - 1e-6f) Frames(1, kTick);
  }
  GameObject* pickup = nullptr;
  GameObject* blade = nullptr;
};

TEST_F(RotationTrack, EulerKeysAreInterpolatedAsAnglesSoAWholeTurnSpins) {
  struct At {
    float seconds;
    Vector3 forward;  // where the pickup's +z points
  };
  // 0 and 360 degrees are the same rotation; only interpolated angles pass through the back.
  const At cases[] = {{0.25f, {1, 0, 0}}, {0.5f, {0, 0, -1}}, {0.75f, {-1, 0, 0}}, {1.25f, {1, 0, 0}}};
  for (const At& c : cases) {
    SecondsFromStart(c.seconds);
    const Vector3 f = pickup->transform().Forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-4f) << "at " << c.seconds;
    EXPECT_NEAR(f.y, c.forward.y, 1e-4f) << "at " << c.seconds;
    EXPECT_NEAR(f.z, c.forward.z, 1e-4f) << "at " << c.seconds;
  }
}

TEST_F(RotationTrack, AChildSwingsBetweenItsKeysPassAfterPass) {
  struct At {
    float seconds;
    float z;  // the blade's angle about z, degrees
  };
  const At cases[] = {{0.5f, 0.0f}, {0.75f, 15.0f}, {1.0f, 30.0f}, {1.5f, 0.0f}, {2.75f, 15.0f}, {3.25f, 15.0f}};
  for (const At& c : cases) {
    SecondsFromStart(c.seconds);
    EXPECT_NEAR(Quaternion::Angle(blade->transform().LocalRotation(), Quaternion::Euler(0, 0, c.z)), 0.0f, 0.05f)
        << "at " << c.seconds;
  }
  // The rotation is local: the spinning parent carries the blade round with it.
  EXPECT_NEAR(Quaternion::Angle(blade->transform().Rotation(), pickup->transform().Rotation() * Quaternion::Euler(0, 0, 15)),
              0.0f, 0.05f);
}

TEST(RotationTrackParse, ARotationIsThreeAnglesInDegrees) {
  AnimationTrack t;
  std::string error;
  EXPECT_FALSE(AnimationTrack::Parse(
      nlohmann::ordered_json::parse(R"({"property": "localRotation", "keys": [[0, [0, 90]]]})"), t, error));
  EXPECT_NE(error.find("a localRotation value must be [x, y, z] in degrees"), std::string::npos) << error;
  ASSERT_TRUE(AnimationTrack::Parse(
      nlohmann::ordered_json::parse(R"({"property": "localRotation", "keys": [[1, [0, 720, 0]], [0, [0, 0, -90]]]})"), t, error))
      << error;
  const auto mid = t.Sample(0.5f);
  EXPECT_FLOAT_EQ(mid[1], 360.0f);
  EXPECT_FLOAT_EQ(mid[2], -45.0f);
}

}  // namespace

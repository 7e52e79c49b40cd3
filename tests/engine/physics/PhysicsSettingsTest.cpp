/*
 * Checks how the physics world reads gravity and layer rules from a JSON asset, and what it falls
 * back to when the asset is missing, broken or partly wrong. Each fixture test gets its own
 * overlay folder; Write puts the asset there and resets the runtime, and the next Physics call
 * makes the fresh world read it. Bad entries are expected to log a warning and leave the good ones
 * in force, while text that cannot be parsed logs an error and leaves all defaults. The last test
 * uses the layer matrix directly, without an asset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Physics settings from an overlay folder; a fresh world reads them on first use.
class PhysicsSettingsTest : public physics_support::PhysicsTest {
 protected:
  fs::path dir;
  void SetUp() override {
    PhysicsTest::SetUp();
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("skyswing-physics-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    Resources::SetOverlayDir(dir.string());
  }
  void TearDown() override {
    // Resources must stop using the folder before it is deleted.
    Resources::SetOverlayDir("");
    fs::remove_all(dir);
    PhysicsTest::TearDown();
  }
  void Write(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reset. Without the reset, a world that had already read its settings would keep
    // the old ones.
    std::ofstream(dir / "PhysicsSettings.json") << text;
    Runtime::Reset();
  }
};

TEST_F(PhysicsSettingsTest, AnAssetWithoutMembersGivesEarthGravityAndAnOpenMatrix) {
  Write("{}");
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(a, b));
  }
}

TEST_F(PhysicsSettingsTest, GravityAndLayersComeFromTheAsset) {
  Write(R"({"gravity": [0, -20, 1.5],
            "ignoreLayerCollisions": [[8, 9]],
            "layersTouchingOnly": {"10": [11, 12]}})");
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -20.0f, 1.5f}));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  // A pair is listed once but holds in both orders.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 11));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 10));
  // Layer 10 touches 11 and 12 only, so it ignores all others, itself included.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 10));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 10));
  // Gravity pulls a body along z too.
  Rigidbody* rb = AddBody(Make("b", {}));
  // 50 steps of 0.02 s make one second, so the velocity equals the gravity vector.
  Step(50);
  EXPECT_NEAR(rb->Velocity().z, 1.5f, 1e-3f);
  EXPECT_NEAR(rb->Velocity().y, -20.0f, 1e-3f);
}

TEST_F(PhysicsSettingsTest, AMissingAssetGivesTheDefaults) {
  // The content folder outlives a runtime reset, so it is saved here and put back at the end; a
  // failed EXPECT does not leave the test early, so the restore still runs.
  const std::string content = Resources::ContentDir();
  Resources::SetContentDir((dir / "nowhere").string());
  Runtime::Reset();
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  Resources::SetContentDir(content);
}

TEST_F(PhysicsSettingsTest, UnreadableEntriesWarnAndKeepTheRest) {
  Write(R"({"gravity": "down", "ignoreLayerCollisions": [[1, 2], [3], [4, 99], "x"],
            "layersTouchingOnly": {"five": [1], "6": [7, -1]}})");
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
  EXPECT_TRUE(Logged(LogType::Warning, "gravity must be [x, y, z]"));
  EXPECT_TRUE(Logged(LogType::Warning, "[3]"));
  EXPECT_TRUE(Logged(LogType::Warning, "[4,99]"));
  EXPECT_TRUE(Logged(LogType::Warning, "\"five\""));
  EXPECT_TRUE(Logged(LogType::Warning, "-1"));
  // The valid pair survives its bad neighbours: [3] has one layer, and 99 is outside 0 to 31.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 2));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(6, 7));
  // Only the -1 is dropped from the list of layer 6. The 7 still counts, so 6 touches 7 and
  // ignores 8.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 8));
}

TEST_F(PhysicsSettingsTest, BrokenJsonIsReportedAndTheDefaultsStand) {
  // The closing brace is missing; the gravity before that point is readable but must not be used.
  Write("{\"gravity\": [0, -1, 0]");
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
  EXPECT_TRUE(Logged(LogType::Error, "PhysicsSettings.json"));
}

TEST_F(PhysicsSettingsTest, NumbersBeyondAFloatOrADoubleAreRefusedAndTheDefaultsStand) {
  // Infinite as a float: refused where it is read, naming the file and the member.
  Write(R"({"gravity": [0, -1e39, 0], "ignoreLayerCollisions": [[1, 2]]})");
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
  // The largest float is about 3.4e38. The path names the element at index 1, the y value.
  EXPECT_TRUE(Logged(LogType::Warning, "PhysicsSettings.json: /gravity/1 is -1e+39"));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 2));
  // Beyond even a double: the whole asset is an error, and nothing aborts.
  Write(R"({"gravity": [0, -1e400, 0]})");
  // The largest double is about 1.8e308, so here the parser itself fails.
  EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
  EXPECT_TRUE(Logged(LogType::Error, "PhysicsSettings.json: cannot be parsed"));
}

TEST(LayerMatrix, LayersOutsideTheRangeTouchEverything) {
  LayerMatrix m;
  m.SetTouches(40, 2, false);
  // The write to layer 40 had no effect, since valid layers end at 31.
  EXPECT_TRUE(m.Touches(40, 2));
  EXPECT_TRUE(m.Touches(-1, 2));
  m.SetTouches(31, 0, false);
  // Written as (31, 0) and read as (0, 31): one entry serves both orders, at the edge of the
  // range.
  EXPECT_FALSE(m.Touches(0, 31));
  m.SetTouches(0, 31, true);
  EXPECT_TRUE(m.Touches(31, 0));
}

}  // namespace

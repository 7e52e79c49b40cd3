/*
 * Checks the courses generated for levels past the first round: that they are repeatable, can be
 * played through, hold what a level needs, and grow harder up to a cap. Generated() goes from a
 * stored level to its scene, loads that scene's hand-made course and passes it to the generator;
 * Read() then runs the result through the course reader, so a generated course also has to satisfy
 * the file format. Limits are read from the CourseGenerator settings where possible, so that
 * retuning them does not break the tests. Two tests replace those settings through an overlay
 * directory, which has to be filled and set before a course is generated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/LevelScene.h"
#include "content/world/CourseGenerator.h"
#include "game/core/LevelScenes.h"
#include "content/world/CourseLoader.h"
#include "engine/core/FindObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/player/Grabbable.h"
#include "game/world/Building.h"
#include "support/TempDir.h"
#include "tests/game/support/GameFixture.h"

namespace {

using content::Course;
using content::CourseGrabPoint;
using Json = nlohmann::ordered_json;
using PickupType = Varko::Environment::Pickup::PickupType;

// Stored levels count from 0 and there are six scenes, so levels 0 to 5 are the first round and 6
// is the first level of the second.
constexpr int kFirstGenerated = 6;
// Levels 6 to 65 make 60 courses, ten whole rounds.
constexpr int kLastChecked = 65;

class CourseGenerator : public game_testing::GameFixture {
 protected:
  static Json Generated(int storedLevel) {
    std::string error;
    const int scene = TAK::LevelScenes::SceneNumber(storedLevel);
    std::optional<Json> hand = content::LoadCourseJson(content::CourseFileOfLevel(scene), error);
    EXPECT_TRUE(hand) << error;
    // Without a hand-made course there is nothing to generate from, and the error from loading it
    // is the one reported.
    std::optional<Json> course = hand ? content::GenerateCourse(storedLevel, *hand, error) : std::nullopt;
    EXPECT_TRUE(course) << error;
    // After a failure an empty object is returned, which lets callers go on to dump or read it
    // without touching an empty optional.
    return course.value_or(Json::object());
  }

  static std::optional<Course> Read(int storedLevel) {
    std::string error;
    std::optional<Course> course = content::ReadCourse(Generated(storedLevel), content::GeneratedCourseName(storedLevel), error);
    EXPECT_TRUE(course) << error;
    return course;
  }

  // Returned by value, so a test can alter its copy and write it to an overlay.
  static Json Rules() { return *engine::Resources::LoadSettings("CourseGenerator"); }
};

// The points that are not thorny, ordered by z. The callers depend on the order: they take front
// and back as the ends of the line and measure gaps between neighbours.
std::vector<content::CoursePoint> SafePoints(const Course& c) {
  std::vector<content::CoursePoint> safe;
  for (const auto& p : c.grabPoints) {
    if (p.kind == CourseGrabPoint::Kind::Normal) safe.push_back(p.at);
  }
  std::sort(safe.begin(), safe.end(), [](auto a, auto b) { return a.z < b.z; });
  return safe;
}

TEST_F(CourseGenerator, OnlyLevelsFromTheSecondRoundOnAreGeneratedAndEachPlaysItsScene) {
  EXPECT_FALSE(content::PlaysGeneratedCourse(0));
  EXPECT_FALSE(content::PlaysGeneratedCourse(kFirstGenerated - 1));
  EXPECT_TRUE(content::PlaysGeneratedCourse(kFirstGenerated));
  // The scene is the stored level modulo six, plus one: 11 leaves 5 and gives scene 6, 12 leaves 0
  // and gives scene 1. A level of -1 wraps round to the last scene instead of falling outside the
  // range.
  const std::map<int, int> scenes{{0, 1}, {5, 6}, {6, 1}, {7, 2}, {11, 6}, {12, 1}, {65, 6}, {-1, 6}};
  for (const auto& [stored, scene] : scenes) EXPECT_EQ(TAK::LevelScenes::SceneNumber(stored), scene) << stored;
}

TEST_F(CourseGenerator, TheSameLevelGivesTheSameCourseAndOtherLevelsOtherCourses) {
  const Json a = Generated(17);
  // Comparing the dumped text also covers the order of the members, which ordered_json keeps.
  EXPECT_EQ(a.dump(), Generated(17).dump());
  EXPECT_NE(a.dump(), Generated(23).dump()) << "the same scene a round later";
  EXPECT_NE(a.dump(), Generated(18).dump());
}

TEST_F(CourseGenerator, ACourseTakesItsScenesTimeOfDayAndFinisherColours) {
  std::string error;
  const Json hand = *content::LoadCourseJson(content::CourseFileOfLevel(6), error);
  // Stored level 11 plays scene 6, the one whose hand-made course was loaded above.
  const Json generated = Generated(11);
  EXPECT_EQ(generated.at("look"), hand.at("look"));
  EXPECT_EQ(generated.at("finisher").at("colors"), hand.at("finisher").at("colors"));
  EXPECT_EQ(generated.at("finisher").at("floorHeight"), hand.at("finisher").at("floorHeight"));
}

// What every generated course keeps, so that a person can always get through it.
TEST_F(CourseGenerator, EveryCourseKeepsALineThatCanBeFollowed) {
  const Json rules = Rules();
  // The upper end of the gap range at full difficulty, which therefore bounds the gaps of every
  // round.
  const float maxGap = rules.at("gap").at("cap").at(1).get<float>();
  const float firstGap = rules.at("firstGap").at(1).get<float>();
  const float step = rules.at("height").at("step").get<float>();
  for (int level = kFirstGenerated; level <= kLastChecked; ++level) {
    SCOPED_TRACE(level);
    const std::optional<Course> course = Read(level);
    ASSERT_TRUE(course);
    const std::vector<content::CoursePoint> safe = SafePoints(*course);
    // Fatal, since front(), back() and the neighbour checks below need points to work on.
    ASSERT_GE(safe.size(), 10u);
    EXPECT_LE(safe.front().z - course->start.z, firstGap + 1e-3f);
    for (size_t i = 1; i < safe.size(); ++i) {
      EXPECT_LE(safe[i].z - safe[i - 1].z, maxGap + 1e-3f) << "a safe point out of reach at z " << safe[i].z;
      EXPECT_LE(std::fabs(safe[i].y - safe[i - 1].y), step + 0.06f);
    }
    // A thorny point always has a safe one beside it, within reach on both sides.
    for (const auto& p : course->grabPoints) {
      if (p.kind != CourseGrabPoint::Kind::Thorny) continue;
      // The first safe point beyond the thorny one. The two checks after it make sure that there
      // is a safe point on either side, without which std::prev would be invalid. If those two
      // neighbours are within one gap of each other, the thorny point can be skipped.
      const auto after = std::find_if(safe.begin(), safe.end(), [&](auto s) { return s.z > p.at.z; });
      ASSERT_NE(after, safe.end()) << "a thorny point after the last safe one";
      ASSERT_NE(after, safe.begin());
      EXPECT_LE(after->z - std::prev(after)->z, maxGap + 1e-3f);
    }
    // Nothing in the street, the finisher beyond the last point with its approach before it.
    for (const auto& p : course->pickups) EXPECT_GT(p.at.y, course->streetTop + 2.0f);
    // Measured from the obstacle's lower edge: one centred at 12 and 6 high reaches down to 9.
    for (const auto& o : course->obstacles) EXPECT_GT(o.at.y - o.size.y * 0.5f, course->streetTop + 2.0f);
    EXPECT_GT(course->finisher.at.z, safe.back().z);
    EXPECT_LT(course->autoJump.max.z, course->finisher.at.z);
    // The jump zone may start before the last safe point, but by less than one largest gap.
    EXPECT_GT(course->autoJump.min.z, safe.back().z - maxGap);
    // Hazards keep off the safe points themselves.
    for (const auto& o : course->obstacles) {
      for (const auto& s : safe) {
        // Distance in the z-y plane between the obstacle's centre and the point; the obstacle's
        // size is not counted.
        EXPECT_GT(std::hypot(o.at.z - s.z, o.at.y - s.y), 4.0f) << "an obstacle on the point at z " << s.z;
      }
    }
  }
}

TEST_F(CourseGenerator, EveryCourseHoldsWhatALevelNeeds) {
  for (int level = kFirstGenerated; level <= kLastChecked; ++level) {
    SCOPED_TRACE(level);
    const std::optional<Course> course = Read(level);
    ASSERT_TRUE(course);
    auto count = [&](PickupType t) { return std::count_if(course->pickups.begin(), course->pickups.end(), [&](auto& p) { return p.type == t; }); };
    EXPECT_GE(count(PickupType::Banana), 40);
    EXPECT_GE(count(PickupType::Coin), 3);
    // The comparison works both ways: even levels need at least one key and odd levels must have
    // none.
    EXPECT_EQ(count(PickupType::Key) >= 1, level % 2 == 0) << "a key in every second course";
    EXPECT_GE(course->scenery.size(), 16u);
    EXPECT_GE(course->finisher.floorCount, 8);
    EXPECT_LE(course->finisher.floorCount, 20);
    // The climb to the roof costs most of the course's bananas, never more than it holds.
    const Json climber = *engine::Resources::LoadSettings("Climber");
    // Half a floor is taken off the top: 10 floors of height 4 give a rise of 38, not 40.
    const float rise = course->finisher.floorHeight * (static_cast<float>(course->finisher.floorCount) - 0.5f);
    const float energy = rise / climber.at("climbingSpeed").get<float>() * climber.at("energyConsumption").get<float>();
    // A banana counts as one unit of energy here, so with 40 bananas the climb has to cost between
    // 20 and 34.
    EXPECT_GT(energy, 0.5f * static_cast<float>(count(PickupType::Banana)));
    EXPECT_LT(energy, 0.85f * static_cast<float>(count(PickupType::Banana)));
  }
}

// Rounds of six levels, pooled: harder as the rounds go, the same once the cap is reached. The
// shipped rules grow gently; rules that grow steeply show the growth above the draw's noise.
TEST_F(CourseGenerator, DifficultyGrowsWithTheRoundUpToItsCap) {
  testing_support::TempDir overlay;
  std::filesystem::create_directories(overlay.Path());
  // Starting from the shipped rules keeps the members that are not replaced below valid.
  Json rules = Rules();
  rules["gap"] = Json::parse(R"({"first": [11, 12], "cap": [15, 16]})");
  rules["thorny"]["chance"] = Json::parse(R"({"first": 0.1, "cap": 0.8})");
  rules["ball"]["chance"] = Json::parse(R"({"first": 0.05, "cap": 0.6})");
  rules["finisher"]["floors"] = Json::parse(R"({"first": 8, "cap": 13})");
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the overlay is used.
  std::ofstream(overlay.Path() / "CourseGenerator.json") << rules.dump();
  engine::Resources::SetOverlayDir(overlay.Path().string());
  struct Round {
    float gaps = 0, thorny = 0, obstacles = 0, floors = 0;
  };
  // Adds up the six levels of round r: round 1 covers stored levels 6 to 11, round 9 levels 54 to
  // 59. Pooling evens out the luck of a single course.
  auto round = [&](int r) {
    Round sum;
    for (int level = r * TAK::LevelScenes::kCount; level < (r + 1) * TAK::LevelScenes::kCount; ++level) {
      const std::optional<Course> c = Read(level);
      // Read() has already recorded the failure; skipping the level only avoids using an empty
      // course.
      if (!c) continue;
      const auto safe = SafePoints(*c);
      // The course's mean gap: the distance from first to last safe point over the number of gaps,
      // one fewer than the points.
      sum.gaps += (safe.back().z - safe.front().z) / static_cast<float>(safe.size() - 1);
      sum.thorny += static_cast<float>(c->grabPoints.size() - safe.size());
      sum.obstacles += static_cast<float>(c->obstacles.size());
      sum.floors += static_cast<float>(c->finisher.floorCount);
    }
    return sum;
  };
  const Round first = round(1), middle = round(3), capped = round(5), later = round(9);
  EXPECT_GT(middle.gaps, first.gaps * 1.05f);
  EXPECT_GT(capped.gaps, middle.gaps * 1.05f);
  EXPECT_GT(capped.thorny, first.thorny * 2.0f);
  EXPECT_GT(capped.obstacles, first.obstacles * 2.0f);
  EXPECT_GT(capped.floors, first.floors);
  // Past the cap only the draw differs.
  EXPECT_NEAR(later.gaps, capped.gaps, capped.gaps * 0.05f);
  EXPECT_NEAR(later.thorny, capped.thorny, capped.thorny * 0.25f);
  // Compared exactly, unlike the two above: the number of floors may not vary with the draw once
  // the cap is reached.
  EXPECT_EQ(later.floors, capped.floors);
  engine::Resources::SetOverlayDir("");
}

TEST_F(CourseGenerator, ABrokenRulesAssetLeavesTheCourseUnmadeAndSaysWhy) {
  testing_support::TempDir overlay;
  std::filesystem::create_directories(overlay.Path());
  Json rules = Rules();
  rules.erase("gap");
  std::ofstream(overlay.Path() / "CourseGenerator.json") << rules.dump();
  engine::Resources::SetOverlayDir(overlay.Path().string());
  std::string error;
  // The overlay holds only the rules file, so the hand-made course still has to be found in the
  // normal content.
  const Json hand = *content::LoadCourseJson(content::CourseFileOfLevel(1), error);
  EXPECT_FALSE(content::GenerateCourse(6, hand, error));
  EXPECT_NE(error.find("CourseGenerator"), std::string::npos) << error;
  engine::Resources::SetOverlayDir("");
}

// The level scene plays the generated course once the stored progress has passed the first round.
TEST_F(CourseGenerator, ALevelSceneOfTheSecondRoundStandsOnItsGeneratedCourse) {
  // Stored level 8 leaves 2 when divided by six, so it belongs to scene 3. The progress has to be
  // stored before the scene is loaded.
  Stored("player", R"({"Level":8,"Currency":0,"Keys":0,"TutorialStart":true})");
  const std::optional<Course> generated = Read(8);
  ASSERT_TRUE(generated);
  ASSERT_TRUE(engine::SceneManager::LoadScene(content::LevelSceneName(3)));
  // Counting the grab points in the scene against a separately generated course works because the
  // same level gives the same course.
  EXPECT_EQ(engine::FindObjectsOfType<Varko::Environment::Grabbable>().size(), generated->grabPoints.size());
  const auto buildings = engine::FindObjectsOfType<Varko::Environment::Finisher::Building>();
  ASSERT_EQ(buildings.size(), 1u);
  // Another scene than the stored level's keeps its own course.
  std::string error;
  const std::optional<Course> hand = content::LoadCourse(content::CourseFileOfLevel(4), error);
  ASSERT_TRUE(engine::SceneManager::LoadScene(content::LevelSceneName(4)));
  EXPECT_EQ(engine::FindObjectsOfType<Varko::Environment::Grabbable>().size(), hand->grabPoints.size());
}

}  // namespace

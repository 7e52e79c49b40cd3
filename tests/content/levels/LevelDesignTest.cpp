/*
 * Holds the level courses to their design rules: what each must contain, how the street, the
 * finisher and its traps fit the climber, and how difficulty rises from one level to the next. The
 * fixture loads the courses in level order and makes one climber from its template, so speeds,
 * energy use and size come from the game's own tuning and not from copies kept here. A change to
 * that tuning can therefore fail these tests with no course file touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "content/scenes/LevelScene.h"
#include "content/templates/ClimberTemplate.h"
#include "content/world/CourseLoader.h"
#include "content/world/FinisherTemplates.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/PlayerCore.h"
#include "tests/game/support/GameFixture.h"

namespace {

using content::Course;
using content::CourseGrabPoint;
using PickupType = Varko::Environment::Pickup::PickupType;

// A trap's knock-down slides the climber down the wall by about this much (26 physics steps).
constexpr float kKnockDownSlide = 8.6f;
// The lowest floor whose traps may be armed.
constexpr int kFirstDangerousFloor = 2;

int Count(const Course& c, PickupType type) {
  return static_cast<int>(std::count_if(c.pickups.begin(), c.pickups.end(), [&](const auto& p) { return p.type == type; }));
}
int Thorny(const Course& c) {
  return static_cast<int>(std::count_if(c.grabPoints.begin(), c.grabPoints.end(),
                                        [](const auto& p) { return p.kind == CourseGrabPoint::Kind::Thorny; }));
}
// Gaps along the course between the grab points that are safe to catch.
std::vector<float> SafeGaps(const Course& c) {
  // Thorny points are left out, so a gap reaches across them: safe points at z 10 and 30 with a
  // thorny one at 18 give a single gap of 20. Sorting comes first because the points need not be
  // listed in order of z. Fewer than two safe points give no gaps.
  std::vector<float> z;
  for (const auto& p : c.grabPoints) {
    if (p.kind == CourseGrabPoint::Kind::Normal) z.push_back(p.at.z);
  }
  std::sort(z.begin(), z.end());
  std::vector<float> gaps;
  for (size_t i = 1; i < z.size(); ++i) gaps.push_back(z[i] - z[i - 1]);
  return gaps;
}
// An empty list gives 0 instead of a division by zero.
float Mean(const std::vector<float>& v) { return v.empty() ? 0.0f : std::accumulate(v.begin(), v.end(), 0.0f) / static_cast<float>(v.size()); }
float Length(const Course& c) { return c.finisher.at.z - c.start.z; }
float SafeShare(const Course& c) {
  // Whatever is not thorny counts as safe here, so 2 thorny points out of 10 give 0.8. The course
  // must have at least one grab point.
  return 1.0f - static_cast<float>(Thorny(c)) / static_cast<float>(c.grabPoints.size());
}

// The six courses as the game reads them, and the climber they are made for.
class LevelDesign : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    game_testing::GameFixture::SetUp();
    for (int level = 1; level <= content::kLevelSceneCount; ++level) {
      std::string error;
      auto course = content::LoadCourse(content::CourseFileOfLevel(level), error);
      if (!course) {
        ADD_FAILURE() << error;
        // A course that fails to load is left out, which moves the later ones down by one. An
        // index is the level number less one only while all of them load.
        continue;
      }
      courses.push_back(std::move(*course));
    }
    engine::GameObject* root = engine::Instantiate(engine::Resources::LoadTemplate(content::kClimberTemplate),
                                                   engine::Vector3{}, engine::Quaternion::identity());
    climber = root->GetComponent<Varko::Player::PlayerCore>();
  }

  // The climber's radius at its biggest, with more energy than any course holds.
  float BiggestRadius() const {
    // The pickups act on the fixture's own climber although the method is const, so whatever they
    // change lasts for the rest of the test.
    for (int i = 0; i < 100; ++i) climber->BananaPicked();
    // The collider's radius is in local units; the object's scale turns it into world size.
    return climber->gameObject().GetComponent<engine::SphereCollider>()->Radius() * climber->transform().LocalScale().x;
  }

  std::vector<Course> courses;
  Varko::Player::PlayerCore* climber = nullptr;
};

TEST_F(LevelDesign, EveryCourseHoldsWhatALevelNeeds) {
  ASSERT_EQ(courses.size(), static_cast<size_t>(content::kLevelSceneCount));
  for (size_t i = 0; i < courses.size(); ++i) {
    const Course& c = courses[i];
    const int level = static_cast<int>(i) + 1;
    SCOPED_TRACE(c.file);
    // A skyline: buildings near behind the course and a far row in the haze.
    const auto far = std::count_if(c.scenery.begin(), c.scenery.end(), [](const auto& s) { return s.far; });
    // The size is made signed before the subtraction, so a shortfall shows as a small number and
    // not as a huge unsigned one.
    EXPECT_GE(static_cast<long>(c.scenery.size()) - far, 8);
    EXPECT_GE(far, 8);
    // Grab points at varied heights and spacings.
    const auto [low, high] = std::minmax_element(c.grabPoints.begin(), c.grabPoints.end(),
                                                 [](const auto& a, const auto& b) { return a.at.y < b.at.y; });
    EXPECT_GE(high->at.y - low->at.y, 6.0f);
    const std::vector<float> gaps = SafeGaps(c);
    ASSERT_FALSE(gaps.empty());
    // The widest gap must exceed the narrowest by 2; the check for an empty list above must come
    // first, as both iterators are dereferenced.
    EXPECT_GE(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 2.0f);
    EXPECT_GE(Count(c, PickupType::Banana), 15);
    EXPECT_GE(Count(c, PickupType::Coin), 3);
    EXPECT_FALSE(c.obstacles.empty());
    if (level >= 2) {
      EXPECT_GE(Thorny(c), 1) << "thorny grab points from level 2 on";
    }
    if (level % 2 == 0) {
      EXPECT_GE(Count(c, PickupType::Key), 1) << "a key in every second level";
    }
    EXPECT_GE(c.finisher.floorCount, 8);
    EXPECT_LE(c.finisher.floorCount, 20);
  }
}

TEST_F(LevelDesign, TheStreetKillsUnderTheWholeCourseAndNothingLiesInIt) {
  for (const Course& c : courses) {
    SCOPED_TRACE(c.file);
    ASSERT_FALSE(c.deathZones.empty());
    const content::CourseRect& street = c.deathZones.front();
    EXPECT_FLOAT_EQ(street.max.y, c.streetTop);
    // The range starts as the stretch from the start to the far edge of the finisher's facade.
    // Each call of the lambda below widens it, so the street's ends can be compared only after
    // every point has gone through.
    float first = c.start.z, last = c.finisher.at.z + content::FinisherLayout::kFacadeWidth * 0.5f;
    auto above = [&](content::CoursePoint p, const char* what) {
      first = std::min(first, p.z), last = std::max(last, p.z);
      EXPECT_GT(p.y, c.streetTop + 2.0f) << what << " at " << p.z;
    };
    above(c.start, "the start");
    for (const auto& p : c.grabPoints) above(p.at, "a grab point");
    for (const auto& p : c.pickups) above(p.at, "a pickup");
    for (const auto& o : c.obstacles) above(o.at, "an obstacle");
    EXPECT_LE(street.min.z, first);
    EXPECT_GE(street.max.z, last);
  }
}

TEST_F(LevelDesign, TheRoofTakesMostOfTheLevelsBananasAndNoMore) {
  for (const Course& c : courses) {
    SCOPED_TRACE(c.file);
    // The climb starts in the middle of the first floor and ends at the roof.
    const float rise = c.finisher.floorHeight * (static_cast<float>(c.finisher.floorCount) - 0.5f);
    // Climbing speed is distance per physics step, so the division gives steps and the product
    // their energy. A rise of 38 at 0.1 a step takes 380 steps, and at 0.05 energy each costs 19;
    // with 30 bananas that lies between the bounds of 15 and 25.5.
    const float energy = rise / climber->climbingSpeed * climber->energyConsumption;
    const float bananas = static_cast<float>(Count(c, PickupType::Banana));
    EXPECT_GT(energy, 0.5f * bananas);
    EXPECT_LT(energy, 0.85f * bananas);
  }
}

TEST_F(LevelDesign, AKnockDownFromTheLowestDangerousFloorStopsAboveTheStreet) {
  const float radius = BiggestRadius();
  for (const Course& c : courses) {
    SCOPED_TRACE(c.file);
    // Hit with its top just inside the lowest trap band, the climber slides down from there.
    const float hitAt = c.finisher.at.y + kFirstDangerousFloor * c.finisher.floorHeight - radius;
    EXPECT_GT(hitAt - kKnockDownSlide - radius, c.streetTop);
  }
}

// A person reads the trap: its lamp warns well before the arm strikes, the strike is short, and
// between two strikes there is time to see the arm go in, react and climb past the whole floor.
TEST_F(LevelDesign, TheTrapWarnsBeforeItStrikesAndLetsAPersonClimbPastBetweenStrikes) {
  constexpr float kReaction = 0.25f;  // a slow person's, seconds
  constexpr float kStep = 0.02f;      // of physics
  const auto controller = engine::AnimatorController::Load("animations/FinisherTrap.json");
  ASSERT_TRUE(controller);
  const int attack = controller->StateIndex("Attack");
  ASSERT_GE(attack, 0);
  const engine::AnimatorState& state = controller->States()[static_cast<size_t>(attack)];
  ASSERT_TRUE(state.loop);
  // The value -1 marks an event that was not found, and the assertions after the loop turn it into
  // a failure.
  float strike = -1.0f, harmless = -1.0f;
  for (const auto& e : state.events) {
    if (e.function == "Action1") strike = e.time;
    if (e.function == "Action2") harmless = e.time;
  }
  ASSERT_GE(strike, 0.0f);
  ASSERT_GT(harmless, strike);
  const auto lamp = std::find_if(state.tracks.begin(), state.tracks.end(), [](const auto& t) { return t.path == "Piston/Warning"; });
  ASSERT_NE(lamp, state.tracks.end());
  float lit = -1.0f;
  // Steps through the lamp's track by hundredths of a second and stops at the first sample that is
  // at least half lit.
  for (float t = 0.0f; t <= strike && lit < 0.0f; t += 0.01f) {
    if (lamp->Sample(t)[0] >= 0.5f) lit = t;
  }
  ASSERT_GE(lit, 0.0f) << "the lamp lights before the strike";
  EXPECT_GE(strike - lit, 0.4f) << "wind-up";
  EXPECT_GE(lamp->Sample(strike)[0], 0.5f) << "still lit as the arm strikes";
  EXPECT_LE(harmless - strike, 0.5f) << "a short strike";
  // The state loops, so the safe time runs from one strike's end round to the next strike. With a
  // duration of 3, a strike at 1.2 and its end at 1.5, that is 1.5 plus 1.2, or 2.7.
  const float safe = state.duration - (harmless - strike);
  const float diameter = 2.0f * BiggestRadius();
  for (const Course& c : courses) {
    SCOPED_TRACE(c.file);
    // The whole body has to clear the floor, so its diameter is added to the height. The quotient
    // is in physics steps and kStep makes it seconds: (5 + 3) / 0.1 steps of 0.02 last 1.6
    // seconds, and the check below then asks for 3.7 safe seconds.
    const float pass = (c.finisher.floorHeight + diameter) / climber->climbingSpeed * kStep;
    EXPECT_GE(safe, 2.0f * (kReaction + pass));
  }
}

TEST_F(LevelDesign, EachLevelIsLongerAndHarderThanTheOneBefore) {
  for (size_t i = 1; i < courses.size(); ++i) {
    const Course& before = courses[i - 1];
    const Course& c = courses[i];
    SCOPED_TRACE(c.file);
    EXPECT_GT(Length(c), Length(before));
    EXPECT_GT(c.obstacles.size(), before.obstacles.size()) << "more hazards";
    EXPECT_GT(Thorny(c), Thorny(before));
    EXPECT_LT(SafeShare(c), SafeShare(before)) << "fewer safe points";
    EXPECT_GT(Mean(SafeGaps(c)), Mean(SafeGaps(before))) << "wider gaps";
    // Only the floor count may stay the same from one level to the next; the other measures must
    // change strictly.
    EXPECT_GE(c.finisher.floorCount, before.finisher.floorCount);
  }
}

TEST_F(LevelDesign, EachLevelHasItsOwnTimeOfDayAndNightIsTheDarkest) {
  auto luminance = [](engine::Color k) { return 0.2126f * k.r + 0.7152f * k.g + 0.0722f * k.b; };
  for (size_t i = 0; i < courses.size(); ++i) {
    for (size_t j = i + 1; j < courses.size(); ++j) {
      SCOPED_TRACE(courses[i].file + " and " + courses[j].file);
      EXPECT_NE(courses[i].look.skyTop, courses[j].look.skyTop);
      EXPECT_NE(courses[i].look.nearScenery, courses[j].look.nearScenery);
    }
  }
  // The last course is the night one. It is compared with each earlier course and not with itself,
  // and writing the bound as i + 1 keeps it valid for an empty list.
  for (size_t i = 0; i + 1 < courses.size(); ++i) {
    EXPECT_LT(luminance(courses.back().look.skyHorizon), luminance(courses[i].look.skyHorizon)) << courses[i].file;
  }
}

}  // namespace

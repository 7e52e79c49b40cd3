/*
 * Checks the reader that turns course JSON into a Course, and the loader that finds the file and
 * parses it. Most tests start from SmallCourse(), a valid course with known numbers, and either
 * compare the result with values worked out by hand or spoil one member and look for the error.
 * Errors follow one pattern, the file, then the path of the member, then the fault, and the tests
 * hold the reader to it. The file tests write broken courses into an overlay directory, while the
 * last ones go through the shipped courses and compare their finishers with the climber's
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/world/CourseLoader.h"
#include "engine/core/Resources.h"
#include "game/player/PlayerCore.h"
#include "support/TempDir.h"

using content::Course;
using Json = nlohmann::ordered_json;
using PickupType = Varko::Environment::Pickup::PickupType;

namespace {

// The smallest course the format accepts, plus one of each shorthand.
Json SmallCourse() {
  // Parsed anew on each call, so a test can spoil its copy without affecting another. Points are
  // written [z, y], as ExpectPoint takes them. Many expected numbers below are worked out from
  // these values, so a change here has to be carried through.
  return Json::parse(R"({
    "name": "test course",
    "look": {
      "sky": ["#102040", "#80c0ff", "#ffffff"],
      "fog": {"color": "#a0c0e0", "start": 40, "end": 200},
      "light": {"color": "#fff0e0", "intensity": 1.2, "angles": [50, -30]},
      "ambient": "#405060",
      "scenery": {"near": ["#334455", "#445566"], "far": ["#8899aa"], "windows": "#ffe080", "street": "#202020"}
    },
    "start": [0, 20],
    "street": {"top": 0, "margin": 30},
    "grabPoints": [{"at": [8, 24]}, {"at": [18, 22], "type": "thorny"}],
    "pickups": [
      {"type": "coin", "at": [5, 21]},
      {"type": "banana", "arc": {"around": [8, 24], "radius": 10, "from": -90, "to": 90, "count": 3}},
      {"type": "key", "row": {"from": [20, 10], "to": [26, 16], "count": 4}}
    ],
    "obstacles": [{"kind": "beam", "at": [30, 12], "size": [1, 6]}, {"kind": "ball", "at": [-12, 18], "diameter": 2}],
    "deathZones": [{"from": [40, 30], "to": [44, 40]}],
    "scenery": [{"z": 10, "x": -10, "width": 8, "depth": 6, "height": 25}, {"z": 20, "x": -10, "width": 8, "depth": 6, "height": 30, "shade": 0}],
    "skyline": {"from": -20, "to": 100, "x": -60, "depth": 10, "width": [6, 12], "height": [20, 60], "gap": [0, 3], "seed": 7},
    "autoJump": {"from": [50, 0], "to": [60, 60]},
    "finisher": {"at": [66, 0], "floorHeight": 4, "floorCount": 9, "multPerFloor": 2, "colors": ["#0000ff", "#ff0000"]}
  })");
}

void ExpectPoint(content::CoursePoint p, float z, float y) {
  EXPECT_NEAR(p.z, z, 1e-4f);
  EXPECT_NEAR(p.y, y, 1e-4f);
}

TEST(CourseLoader, ReadsEveryPartAndSpellsOutTheShorthands) {
  std::string error;
  const auto course = content::ReadCourse(SmallCourse(), "levels/test.json", error);
  ASSERT_TRUE(course) << error;
  EXPECT_EQ(course->name, "test course");
  // The sky's first colour is the top one.
  EXPECT_EQ(course->look.skyTop, engine::Color::FromHex(0x102040));
  EXPECT_EQ(course->look.nearScenery.size(), 2u);
  EXPECT_FLOAT_EQ(course->look.fogEnd, 200.0f);
  ExpectPoint(course->start, 0, 20);
  ASSERT_EQ(course->grabPoints.size(), 2u);
  EXPECT_EQ(course->grabPoints[0].kind, content::CourseGrabPoint::Kind::Normal);
  EXPECT_EQ(course->grabPoints[1].kind, content::CourseGrabPoint::Kind::Thorny);

  // One coin, an arc of three bananas from straight left through straight below to straight right,
  // and a row of four keys.
  ASSERT_EQ(course->pickups.size(), 8u);
  EXPECT_EQ(course->pickups[0].type, PickupType::Coin);
  // Arc angles are measured from straight down, so z is 8 + 10 sin(a) and y is 24 - 10 cos(a): -90
  // gives (-2, 24), 0 gives (8, 14) and 90 gives (18, 24).
  ExpectPoint(course->pickups[1].at, -2, 24);
  ExpectPoint(course->pickups[2].at, 8, 14);
  ExpectPoint(course->pickups[3].at, 18, 24);
  EXPECT_EQ(course->pickups[2].type, PickupType::Banana);
  ExpectPoint(course->pickups[4].at, 20, 10);
  // A row includes both ends, so four keys make three steps: from 20 to 26 that is 2 each, putting
  // the second at (22, 12).
  ExpectPoint(course->pickups[5].at, 22, 12);
  ExpectPoint(course->pickups[7].at, 26, 16);
  EXPECT_EQ(course->pickups[7].type, PickupType::Key);

  ASSERT_EQ(course->obstacles.size(), 2u);
  EXPECT_EQ(course->obstacles[1].kind, content::CourseObstacle::Kind::Ball);
  // A ball gives one diameter, which is stored as its size in both directions.
  ExpectPoint(course->obstacles[1].size, 2, 2);

  // The street first: under everything from the ball at -12 to the finisher at 66, with the margin.
  ASSERT_EQ(course->deathZones.size(), 2u);
  // The margin of 30 is added at both ends: -12 - 30 is -42, and 66 + 30 is 96. The skyline runs
  // on to 100 but does not stretch the street.
  EXPECT_FLOAT_EQ(course->deathZones[0].min.z, -42.0f);
  EXPECT_FLOAT_EQ(course->deathZones[0].max.z, 96.0f);
  EXPECT_FLOAT_EQ(course->deathZones[0].max.y, 0.0f);
  EXPECT_LT(course->deathZones[0].min.y, -10.0f);
  // Zones written in the course come after the street's, so their indexes are shifted by one.
  ExpectPoint(course->deathZones[1].min, 40, 30);

  EXPECT_EQ(course->finisher.floorCount, 9);
  EXPECT_EQ(course->finisher.multPerFloor, 2);
  EXPECT_EQ(course->finisher.colors.back(), engine::Color::FromHex(0xff0000));
  ExpectPoint(course->autoJump.max, 60, 60);
}

TEST(CourseLoader, TheSkylineFillsItsStretchTheSameWayEveryTime) {
  std::string error;
  const auto a = content::ReadCourse(SmallCourse(), "a", error);
  // Only the name differs between the two readings, so the blocks must depend on the course's data
  // and not on the name.
  const auto b = content::ReadCourse(SmallCourse(), "b", error);
  ASSERT_TRUE(a && b) << error;
  ASSERT_EQ(a->scenery.size(), b->scenery.size());
  ASSERT_GT(a->scenery.size(), 3u);
  EXPECT_FALSE(a->scenery[0].far);
  EXPECT_EQ(a->scenery[0].color, a->look.nearScenery[0]);
  EXPECT_EQ(a->scenery[1].color, a->look.nearScenery[0]);  // its own shade
  // The right edge of the skyline so far, beginning where the skyline does. If the first block had
  // a gap of 2 and a width of 8, its left edge would be at -18, its centre at -14, and reach would
  // move to -10.
  float reach = -20.0f;
  // The first two blocks are the ones written out in the course; the skyline's follow them.
  for (size_t i = 2; i < a->scenery.size(); ++i) {
    const auto& block = a->scenery[i];
    EXPECT_TRUE(block.far);
    EXPECT_EQ(block.z, b->scenery[i].z);
    EXPECT_EQ(block.height, b->scenery[i].height);
    EXPECT_GE(block.width, 6.0f);
    EXPECT_LE(block.width, 12.0f);
    EXPECT_GE(block.height, 20.0f);
    EXPECT_LE(block.height, 60.0f);
    EXPECT_GE(block.z - block.width * 0.5f, reach - 1e-3f);  // no overlap, gaps of at most 3
    EXPECT_LE(block.z - block.width * 0.5f, reach + 3.0f + 1e-3f);
    reach = block.z + block.width * 0.5f;
  }
  // The blocks have to cover the whole stretch, so the last one may stick out past the end but not
  // stop short of it.
  EXPECT_GE(reach, 100.0f);
}

TEST(CourseLoader, AFaultyCourseNamesItsFileThePlaceAndTheFault) {
  struct Case {
    const char* what;
    // Changes one thing in an otherwise valid course, so that the expected fault is the only one
    // to report.
    std::function<void(Json&)> spoil;
    const char* error;
  };
  // The expected texts are fragments: some include the file name, and others stop before the part
  // of the message that lists details. Together they fix the path notation, with dots for members
  // and brackets for list positions, as in pickups[1].arc.count.
  const Case cases[] = {
      {"missing look", [](Json& j) { j.erase("look"); }, "levels/test.json: look: is missing"},
      {"misspelt member", [](Json& j) { j["grabPoint"] = Json::array(); }, "levels/test.json: grabPoint: is not a member"},
      {"unknown grab type", [](Json& j) { j["grabPoints"][1]["type"] = "spiky"; },
       "grabPoints[1].type: \"spiky\" is not one of normal, thorny"},
      {"no grab points", [](Json& j) { j["grabPoints"] = Json::array(); }, "grabPoints: must list at least one"},
      {"grab point in the street", [](Json& j) { j["grabPoints"][0]["at"] = {8, -1}; }, "grabPoints[0].at: lies in the street"},
      {"point of one number", [](Json& j) { j["start"] = {3}; }, "start: must be a point [z, y]"},
      {"start in the street", [](Json& j) { j["start"] = {0, -3}; }, "start: lies in the street"},
      {"two pickup forms", [](Json& j) { j["pickups"][0]["row"] = {{"from", {0, 1}}, {"to", {1, 2}}, {"count", 2}}; },
       "pickups[0]: a pickup needs exactly one of"},
      {"unknown pickup", [](Json& j) { j["pickups"][1]["type"] = "bananna"; }, "pickups[1].type: \"bananna\" is not one of banana, coin, key"},
      {"arc of none", [](Json& j) { j["pickups"][1]["arc"]["count"] = 0; }, "pickups[1].arc.count: must be from 1 to 100"},
      {"colour by name", [](Json& j) { j["look"]["ambient"] = "grey"; }, "look.ambient: must be a colour"},
      {"bad sky", [](Json& j) { j["look"]["sky"].erase(2); }, "look.sky: must list three colours"},
      {"fog ends first", [](Json& j) { j["look"]["fog"]["end"] = 10; }, "look.fog.end: must lie beyond the start"},
      {"no floors", [](Json& j) { j["finisher"]["floorCount"] = 0; }, "finisher.floorCount: must be from 1 to 100"},
      {"floors in halves", [](Json& j) { j["finisher"]["floorCount"] = 8.5; }, "finisher.floorCount: must be a whole number"},
      {"no floor colours", [](Json& j) { j["finisher"]["colors"] = Json::array(); }, "finisher.colors: must list at least one colour"},
      {"flat zone", [](Json& j) { j["autoJump"]["to"] = {60, 0}; }, "autoJump.to: must lie above and to the right"},
      {"sunken finisher", [](Json& j) { j["finisher"]["at"] = {66, -1}; }, "finisher: stands below the street"},
      {"zone past the finisher", [](Json& j) { j["autoJump"]["to"] = {70, 60}; }, "autoJump: must end before the middle of the finisher"},
      {"shade past the palette", [](Json& j) { j["scenery"][1]["shade"] = 2; }, "scenery[1].shade: must be from 0 to 1"},
      {"skyline running back", [](Json& j) { j["skyline"]["to"] = -30; }, "skyline.to: must lie beyond"},
      {"obstacle without size", [](Json& j) { j["obstacles"][0].erase("size"); }, "obstacles[0].size: is missing"},
      // Doubles no float can hold are refused before they are narrowed.
      {"point beyond a float", [](Json& j) { j["start"] = {1e39, 20}; }, "start: lies too far out"},
      {"number beyond a float", [](Json& j) { j["street"]["top"] = -1e39; }, "street.top: must lie between"},
      {"range beyond a float", [](Json& j) { j["skyline"]["height"] = {20, 1e300}; }, "skyline.height: must be [low, high]"},
      {"skyline of countless blocks",
       [](Json& j) {
         // Blocks half a unit wide without gaps would need 400000 to fill these 200000 units, so
         // the limit has to stop the filling rather than let it run to the end.
         j["skyline"]["from"] = -100000, j["skyline"]["to"] = 100000;
         j["skyline"]["width"] = {0.5, 0.5}, j["skyline"]["gap"] = {0, 0};
       },
       "skyline: makes more than 1000 blocks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json json = SmallCourse();
    c.spoil(json);
    std::string error;
    EXPECT_FALSE(content::ReadCourse(json, "levels/test.json", error));
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("levels/test.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(CourseLoader, AMissingOrBrokenFileSaysSo) {
  testing_support::TempDir overlay;
  std::filesystem::create_directories(overlay / "levels");
  // The text breaks off after the colon, so it fails in parsing, before any member can be checked.
  std::ofstream(overlay / "levels/broken.json") << "{\"look\": ";
  engine::Resources::SetOverlayDir(overlay.Path().string());
  std::string error;
  EXPECT_FALSE(content::LoadCourse("levels/broken.json", error));
  // Only the beginning is compared, because the parser's own description may follow it.
  EXPECT_EQ(error.rfind("levels/broken.json: not JSON", 0), 0u) << error;
  EXPECT_FALSE(content::LoadCourse("levels/nowhere.json", error));
  EXPECT_EQ(error, "levels/nowhere.json: the course file is missing");
  engine::Resources::SetOverlayDir("");
}

TEST(CourseLoader, ANumberBeyondADoubleNamesTheFileAndTheMember) {
  testing_support::TempDir overlay;
  std::filesystem::create_directories(overlay / "levels");
  // 1e400 is beyond the largest double, about 1.8e308, so the parser itself refuses it and no
  // finished document exists to search. The path has to be tracked during parsing: here it must
  // leave two completed members behind, pass over the first grab point and count to the second
  // number of the second one.
  std::ofstream(overlay / "levels/huge.json") << R"({"look": {}, "street": {"top": 0}, "grabPoints": [{"at": [1, 2]}, {"at": [3, 1e400]}]})";
  // The shortest path there is: the first number of a list in the first member, written without
  // spaces.
  std::ofstream(overlay / "levels/start.json") << R"({"start":[1e400,0]})";
  engine::Resources::SetOverlayDir(overlay.Path().string());
  std::string error;
  EXPECT_FALSE(content::LoadCourse("levels/huge.json", error));
  EXPECT_EQ(error.rfind("levels/huge.json: grabPoints[1].at[1]: ", 0), 0u) << error;
  // The parser's own wording has to survive behind the added path.
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
  EXPECT_FALSE(content::LoadCourse("levels/start.json", error));
  EXPECT_EQ(error.rfind("levels/start.json: start[0]: ", 0), 0u) << error;
  engine::Resources::SetOverlayDir("");
}

TEST(CourseLoader, EveryShippedCourseFileLoads) {
  const std::filesystem::path levels = std::filesystem::path(engine::Resources::ContentDir()) / "levels";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(levels)) {
    // Other files may lie in the directory; only .json files are taken as courses.
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::string error;
    EXPECT_TRUE(content::LoadCourse("levels/" + entry.path().filename().string(), error)) << error;
  }
  // Without this count, an empty directory would pass with nothing loaded.
  EXPECT_GT(files, 0);
  EXPECT_EQ(content::CourseFileOfLevel(1), "levels/level1.json");
}

}  // namespace

namespace {

// The energy meter colours itself with the floor its energy would reach, counting a fixed energy a
// floor; each finisher's floors must cost the climber that much to climb.
TEST(CourseLoader, AFinisherFloorCostsTheEnergyTheMeterCountsForIt) {
  const auto climber = engine::Resources::LoadSettings("Climber");
  ASSERT_TRUE(climber);
  // Energy spent for each unit of height: at 2 energy and 4 units a second it would be 0.5, so a
  // floor 4 high would cost 2.
  const float perStep = (*climber)["energyConsumption"].get<float>() / (*climber)["climbingSpeed"].get<float>();
  for (int level = 1; level <= 6; ++level) {
    std::string error;
    const auto course = content::LoadCourse(content::CourseFileOfLevel(level), error);
    ASSERT_TRUE(course) << error;
    // Changing climbingSpeed, energyConsumption or a course's floorHeight alone upsets this
    // balance; the product has to stay within 0.05 of the meter's constant.
    EXPECT_NEAR(course->finisher.floorHeight * perStep, Varko::Player::PlayerCore::_energyPerFloor, 0.05f) << level;
  }
}

}  // namespace

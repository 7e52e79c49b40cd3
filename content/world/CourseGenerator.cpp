#include "content/world/CourseGenerator.h"

// Rules kept here:
// - Every number comes from the rules asset; a value given as {"first", "cap"} grows from round 1
//   to `capRound` and stays there, a pair [lo, hi] is drawn uniformly.
// - Randomness is one engine::RandomStream seeded by the stored level, drawn in a fixed order, so
//   a level's course never depends on anything but its number and the asset.
// - Safe grab points follow one another within the gap range and the height step, so the line of
//   safe points is always there; thorny points are only ever added beside it, never instead.
// - Hazards keep off that line: balls low between two points, under the flight, beams high over
//   low points only; the first swings have neither, nor thorny points.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/core/Resources.h"
#include "game/core/LevelScenes.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRulesAsset = "CourseGenerator";
constexpr const char* kClimberAsset = "Climber";

struct Point {
  float z = 0.0f;
  float y = 0.0f;
};

// A course number kept to a tenth, so the files read like hand-made ones.
double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

Json At(double z, double y) { return Json::array({Tenth(z), Tenth(y)}); }

class Rules {
 public:
  Rules(const Json& rules, int round) : rules_(rules) {
    const int cap = rules_.at("capRound").get<int>();
    t_ = cap <= 1 ? 1.0f : static_cast<float>(std::clamp(round, 1, cap) - 1) / static_cast<float>(cap - 1);
  }

  const Json& operator[](const char* key) const { return rules_.at(key); }

  // A value that grows with the round: a number or a pair, lerped between "first" and "cap".
  Json Grown(const Json& v) const {
    if (!v.is_object()) return v;
    const Json& a = v.at("first");
    const Json& b = v.at("cap");
    if (a.is_number()) return Lerp(a.get<float>(), b.get<float>());
    return Json::array({Lerp(a.at(0).get<float>(), b.at(0).get<float>()), Lerp(a.at(1).get<float>(), b.at(1).get<float>())});
  }
  float Number(const Json& v) const { return Grown(v).get<float>(); }

 private:
  float Lerp(float a, float b) const { return a + (b - a) * t_; }
  const Json& rules_;
  float t_ = 0.0f;
};

class Generator {
 public:
  Generator(const Rules& rules, int storedLevel, const Json& scene)
      : r_(rules), random_(static_cast<uint32_t>(storedLevel) * 2654435761u + 1u), level_(storedLevel), scene_(scene) {}

  Json Make() {
    Json course;
    course["name"] = scene_.value("name", std::string("Generated")) + " (" + std::to_string(level_ + 1) + ")";
    course["look"] = scene_.at("look");
    course["start"] = r_["start"];
    course["street"] = r_["street"];
    LaySafeLine();
    Json grabPoints = Json::array();
    Json obstacles = Json::array();
    Json pickups = Json::array();
    for (size_t i = 0; i < safe_.size(); ++i) {
      grabPoints.push_back({{"at", At(safe_[i].z, safe_[i].y)}});
      AddBananas(pickups, safe_[i]);
      AddLineCoins(pickups, safe_[i]);
      // The first swings are for finding one's feet: nothing stands between their points.
      const bool calm = static_cast<int>(i) < r_["calmStart"].get<int>();
      if (i + 1 < safe_.size() && !calm) AddBetween(grabPoints, obstacles, pickups, safe_[i], safe_[i + 1]);
    }
    AddKey(pickups);
    course["grabPoints"] = grabPoints;
    course["pickups"] = pickups;
    course["obstacles"] = obstacles;
    const float finisherZ = safe_.back().z + r_["finisher"].at("after").get<float>();
    course["scenery"] = Scenery(finisherZ);
    course["skyline"] = Skyline(finisherZ);
    const Json& jump = r_["autoJump"];
    course["autoJump"] = {{"from", At(finisherZ + jump.at("from").get<float>(), 0)},
                          {"to", At(finisherZ + jump.at("to").get<float>(), jump.at("top").get<float>())}};
    course["finisher"] = Finisher(finisherZ);
    return course;
  }

 private:
  float Draw(const Json& range) {
    const Json pair = r_.Grown(range);
    return random_.Range(pair.at(0).get<float>(), pair.at(1).get<float>());
  }
  bool Chance(const Json& chance) { return random_.Chance(r_.Number(chance)); }

  void LaySafeLine() {
    const int count = static_cast<int>(std::lround(r_.Number(r_["safePoints"])));
    const Json& height = r_["height"];
    const Json range = r_.Grown(height.at("range"));
    const float low = range.at(0).get<float>(), high = range.at(1).get<float>();
    const float step = height.at("step").get<float>();
    const Json& start = r_["start"];
    Point at{start.at(0).get<float>(), start.at(1).get<float>() + step};
    for (int i = 0; i < count; ++i) {
      // The first one within an easy shot of the start, where the climber hangs still.
      at.z = static_cast<float>(Tenth(at.z + Draw(r_[i == 0 ? "firstGap" : "gap"])));
      const float lo = std::max(low, at.y - step), hi = std::min(high, at.y + step);
      at.y = static_cast<float>(Tenth(random_.Range(lo, hi)));
      safe_.push_back(at);
    }
  }

  void AddBananas(Json& pickups, Point p) {
    const Json& b = r_["bananas"];
    pickups.push_back({{"type", "banana"},
                       {"arc", {{"around", At(p.z, p.y)}, {"radius", Tenth(Draw(b.at("radius")))}, {"from", b.at("from")},
                                {"to", b.at("to")}, {"count", b.at("count")}}}});
    bananas_ += b.at("count").get<int>();
  }

  void AddLineCoins(Json& pickups, Point p) {
    const Json& c = r_["lineCoins"];
    if (!Chance(c.at("chance"))) return;
    pickups.push_back({{"type", "coin"},
                       {"arc", {{"around", At(p.z, p.y)}, {"radius", c.at("radius")}, {"from", c.at("from")},
                                {"to", c.at("to")}, {"count", c.at("count")}}}});
  }

  // What stands between two safe points: a thorny point beside the line, a ball under it, a
  // beam over it, coins high up for the brave.
  void AddBetween(Json& grabPoints, Json& obstacles, Json& pickups, Point a, Point b) {
    const Json& thorny = r_["thorny"];
    if (Chance(thorny.at("chance"))) {
      const bool high = random_.Chance(0.5f);
      const float z = a.z + Draw(thorny.at("after"));
      const float y = Draw(thorny.at(high ? "high" : "low"));
      grabPoints.push_back({{"at", At(z, y)}, {"type", "thorny"}});
    }
    const float middle = (a.z + b.z) * 0.5f;
    const Json& ball = r_["ball"];
    if (Chance(ball.at("chance"))) {
      // Low in the gap, or deep under the next point, where only a long rope swings down to it.
      const bool under = Chance(ball.at("underChance"));
      const Json at = under ? At(b.z, b.y - Draw(ball.at("below"))) : At(middle, Draw(ball.at("y")));
      obstacles.push_back({{"kind", "ball"}, {"at", at}, {"diameter", ball.at("diameter")}});
    }
    const Json& beam = r_["beam"];
    const bool beamed = Chance(beam.at("chance")) && std::max(a.y, b.y) <= beam.at("under").get<float>();
    if (beamed) {
      obstacles.push_back({{"kind", "beam"}, {"at", At(middle, beam.at("y").get<float>())}, {"size", beam.at("size")}});
    }
    const Json& risk = r_["riskCoins"];
    if (Chance(risk.at("chance")) && !beamed) {
      const float y = Draw(risk.at("y"));
      const float half = risk.at("length").get<float>() * 0.5f;
      pickups.push_back({{"type", "coin"}, {"row", {{"from", At(middle - half, y)}, {"to", At(middle + half, y)}, {"count", risk.at("count")}}}});
    }
  }

  // A key on the line, straight under a safe point in the second half of the course.
  void AddKey(Json& pickups) {
    const Json& key = r_["key"];
    if (level_ % key.at("everyLevel").get<int>() != 0) return;
    const int half = static_cast<int>(safe_.size()) / 2;
    const Point p = safe_[static_cast<size_t>(random_.RangeInclusive(half, static_cast<int>(safe_.size()) - 1))];
    pickups.push_back({{"type", "key"}, {"at", At(p.z, p.y - key.at("radius").get<float>())}});
  }

  Json Finisher(float z) {
    const Json& f = r_["finisher"];
    const Json& hand = scene_.at("finisher");
    const float floorHeight = hand.at("floorHeight").get<float>();
    // As high as the course's bananas pay for (the climb's share of them), within the round's cap.
    const std::optional<Json> climber = engine::Resources::LoadSettings(kClimberAsset);
    const float perUnit = climber->at("energyConsumption").get<float>() / climber->at("climbingSpeed").get<float>();
    const float affordable = f.at("energyShare").get<float>() * static_cast<float>(bananas_) / (perUnit * floorHeight) + 0.5f;
    const int floors = std::max(1, std::min(static_cast<int>(std::lround(r_.Number(f.at("floors")))), static_cast<int>(affordable)));
    return {{"at", At(z, f.at("y").get<float>())},
            {"floorHeight", floorHeight},
            {"floorCount", floors},
            {"multPerFloor", hand.at("multPerFloor")},
            {"colors", hand.at("colors")}};
  }

  Json Scenery(float end) {
    const Json& s = r_["scenery"];
    Json blocks = Json::array();
    for (float z = r_["start"].at(0).get<float>(); z < end + 20.0f;) {
      const double width = Tenth(Draw(s.at("width")));
      blocks.push_back({{"z", Tenth(z + width * 0.5f)}, {"x", Tenth(Draw(s.at("x")))}, {"width", width},
                        {"depth", s.at("depth")}, {"height", Tenth(Draw(s.at("height")))}});
      z += static_cast<float>(width) + Draw(s.at("gap"));
    }
    return blocks;
  }

  Json Skyline(float end) {
    const Json& s = r_["skyline"];
    return {{"from", s.at("before")}, {"to", Tenth(end + s.at("after").get<double>())}, {"x", s.at("x")},
            {"depth", s.at("depth")}, {"width", s.at("width")}, {"height", s.at("height")}, {"gap", s.at("gap")},
            {"seed", static_cast<int>(random_.Bits() % 100000u)}};
  }

  const Rules& r_;
  engine::RandomStream random_;
  int level_;
  const Json& scene_;
  std::vector<Point> safe_;
  int bananas_ = 0;
};

}  // namespace

bool PlaysGeneratedCourse(int storedLevel) { return storedLevel >= TAK::LevelScenes::kCount; }

std::string GeneratedCourseName(int storedLevel) { return "generated course of stored level " + std::to_string(storedLevel); }

std::optional<Json> GenerateCourse(int storedLevel, const Json& sceneCourse, std::string& error) {
  const std::optional<Json> rules = engine::Resources::LoadSettings(kRulesAsset);
  if (!rules) {
    error = std::string("the settings asset \"") + kRulesAsset + "\" is missing";
    return std::nullopt;
  }
  if (!engine::Resources::LoadSettings(kClimberAsset)) {
    error = std::string("the settings asset \"") + kClimberAsset + "\" is missing";
    return std::nullopt;
  }
  try {
    const Rules grown(*rules, storedLevel / TAK::LevelScenes::kCount);
    return Generator(grown, storedLevel, sceneCourse).Make();
  } catch (const nlohmann::json::exception& e) {
    error = std::string("the settings asset \"") + kRulesAsset + "\" cannot be used: " + e.what();
    return std::nullopt;
  }
}

}  // namespace content

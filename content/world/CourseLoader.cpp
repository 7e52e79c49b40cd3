/*
 * Turns the JSON of a course file into a Course and refuses it at the first broken rule.
 * LoadCourse finds and parses the file, ReadCourse hands the JSON to Read, and Read walks it
 * section by section through Node, which checks types and ranges and remembers which members were
 * fetched. A failed check throws CourseError from however deep the reader is; ReadCourse turns it
 * into one line of text, so a broken rule reaches the caller as an empty optional. The order of
 * the sections matters, because later ones use the street height, the colours and the extent found
 * by earlier ones.
 */
#include "content/world/CourseLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>

#include "content/world/JsonMemberTrail.h"
#include "content/world/PickupTemplates.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "game/core/StringFormat.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;
using PickupType = Varko::Environment::Pickup::PickupType;

// What is wrong and where, thrown inside the reader and turned into the error text at the top.
struct CourseError {
  // Path of the member at fault, such as "pickups[3].type"; empty when the document as a whole is
  // wrong.
  std::string where;
  std::string what;
};

// Limits that keep a course inside what the game can draw and simulate.
constexpr float kMaxCoordinate = 100000.0f;
// Bounds one arc or one row, not the course: a longer line of pickups can be split into several
// entries.
constexpr int kMaxInRow = 100;
constexpr int kMaxFloors = 100;
// Counts the blocks of the skyline alone; scenery listed one by one is not included.
constexpr size_t kMaxSkylineBlocks = 1000;

// Level 3 gives "levels/level3.json".
constexpr const char* kCourseFileFormat = "levels/level{0}.json";

// One JSON object of the course with its path for messages. Every member must be read (or
// declared optional) before Done, so a misspelt member is an error rather than silently ignored.
class Node {
 public:
  // Keeps a reference to the JSON, not a copy, so the parsed document must outlive every Node made
  // from it. Objects are demanded here, so the lookups by key below need no check of their own.
  Node(const Json& json, std::string where) : json_(json), where_(std::move(where)) {
    if (!json_.is_object()) Fail("must be an object");
  }

  // Because both forms never return, functions with a result, such as Choice, can end in Fail
  // without a return statement.
  [[noreturn]] void Fail(const std::string& what) const { throw CourseError{where_, what}; }
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const { throw CourseError{Path(key), what}; }
  // Node "pickups[3]" and key "type" give "pickups[3].type". The root's path is empty, so its
  // members are named without a leading dot.
  std::string Path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

  // Only tests and does not mark the key as read: a member that is tested but never fetched still
  // makes Done fail.
  bool Has(const std::string& key) const { return json_.contains(key); }

  // The one place that marks a key as read. The other readers of this class go through it, so
  // fetching a value is enough to satisfy Done.
  const Json& Member(const std::string& key) {
    const auto it = json_.find(key);
    if (it == json_.end()) Fail(key, "is missing");
    read_.push_back(key);
    return *it;
  }
  // The child keeps its own list of read members and needs its own Done; the parent's Done sees
  // only that the child was fetched, not what was left unread inside it.
  Node Object(const std::string& key) { return Node(Member(key), Path(key)); }

  float Number(const std::string& key, float min = -kMaxCoordinate, float max = kMaxCoordinate) {
    const Json& v = Member(key);
    if (!v.is_number()) Fail(key, "must be a number");
    const std::optional<float> f = engine::JsonFloat(v);
    // Both bounds are allowed values. A number that yields no float at all gets the same message
    // as one outside the range.
    if (!f || *f < min || *f > max) Fail(key, "must lie between " + Format(min) + " and " + Format(max));
    return *f;
  }
  float Number(const std::string& key, float fallback, float min, float max) {
    return Has(key) ? Number(key, min, max) : fallback;
  }
  int Whole(const std::string& key, int min, int max) {
    const Json& v = Member(key);
    // 3.0 is refused as well: the parser stores a number written with a decimal point as floating
    // point.
    if (!v.is_number_integer()) Fail(key, "must be a whole number");
    // Compared as long long and narrowed only afterwards; otherwise 4294967297 could be cut down
    // to 1 and pass the range check.
    const auto i = v.get<long long>();
    if (i < min || i > max) Fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(i);
  }
  std::string Text(const std::string& key) {
    const Json& v = Member(key);
    if (!v.is_string()) Fail(key, "must be a text");
    return v.get<std::string>();
  }
  std::string Choice(const std::string& key, std::initializer_list<const char*> choices) {
    const std::string value = Text(key);
    // Collects the words passed over, so when the loop ends without a match the message names
    // every choice.
    std::string list;
    for (const char* c : choices) {
      if (value == c) return value;
      list += list.empty() ? c : std::string(", ") + c;
    }
    Fail(key, "\"" + value + "\" is not one of " + list);
  }
  CoursePoint Point(const std::string& key) { return PointOf(Member(key), Path(key)); }
  // [low, high] with low <= high.
  std::pair<float, float> Range(const std::string& key, float min, float max) {
    const Json& v = Member(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(key, "must be [low, high]");
    const std::optional<float> low = engine::JsonFloat(v[0]), high = engine::JsonFloat(v[1]);
    // A bound without a float becomes NAN, for which every comparison is false. The test below is
    // written as a negated "all is well", so NAN fails it; turned round into "low < min or ..." it
    // would let NAN through.
    const float lo = low.value_or(NAN), hi = high.value_or(NAN);
    if (!(lo >= min && hi <= max && lo <= hi)) Fail(key, "must be [low, high] with " + Format(min) + " <= low <= high <= " + Format(max));
    return {lo, hi};
  }
  engine::Color Colour(const std::string& key) { return ColourOf(Member(key), Path(key)); }
  std::vector<engine::Color> Colours(const std::string& key) {
    const Json& v = Member(key);
    if (!v.is_array() || v.empty()) Fail(key, "must list at least one colour");
    std::vector<engine::Color> out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(ColourOf(v[i], Path(key) + "[" + std::to_string(i) + "]"));
    return out;
  }
  // Each element of a list of objects, with its own path.
  template <class F>
  void Each(const std::string& key, F&& read) {
    // A missing list counts as an empty one. A caller that needs at least one element has to check
    // its own result, as Read does for the grab points.
    if (!Has(key)) return;
    const Json& v = Member(key);
    if (!v.is_array()) Fail(key, "must be a list");
    for (size_t i = 0; i < v.size(); ++i) {
      Node item(v[i], Path(key) + "[" + std::to_string(i) + "]");
      read(item);
      // Done runs here for each element, so the callbacks must not skip members they know of, and
      // must call Done themselves only for objects nested deeper, like "arc".
      item.Done();
    }
  }

  // Call it after the last read: any member not fetched by then is reported as foreign to the
  // format.
  void Done() const {
    for (const auto& [key, value] : json_.items()) {
      if (std::find(read_.begin(), read_.end(), key) == read_.end()) Fail(key, "is not a member of the course format");
    }
  }

  static CoursePoint PointOf(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      throw CourseError{where, "must be a point [z, y]"};
    // NAN stands for a value without a float and, as in Range, fails the negated comparison that
    // follows.
    const float z = engine::JsonFloat(v[0]).value_or(NAN), y = engine::JsonFloat(v[1]).value_or(NAN);
    if (!(std::fabs(z) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate))
      throw CourseError{where, "lies too far out"};
    return {z, y};
  }

  // "#RRGGBB" or "#RRGGBBAA".
  static engine::Color ColourOf(const Json& v, const std::string& where) {
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    // The shape is checked in full first, so std::stoul below cannot throw: it gets six or eight
    // hex digits, which fit an unsigned long. The cast matters because std::isxdigit is undefined
    // for negative char values.
    const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!shaped) throw CourseError{where, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
    const unsigned long value = std::stoul(s.substr(1), nullptr, 16);
    if (s.size() == 7) return engine::Color::FromHex(static_cast<unsigned>(value));
    // With eight digits the low byte is the alpha and the rest the colour: "#11223380" gives
    // 0x112233 with alpha 128 / 255, about 0.5.
    return engine::Color::FromHex(static_cast<unsigned>(value >> 8), static_cast<float>(value & 0xFF) / 255.0f);
  }

 private:
  static std::string Format(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
  }

  const Json& json_;
  std::string where_;
  // Keys fetched so far, in order of reading; a key fetched twice simply appears twice.
  std::vector<std::string> read_;
};

CourseLook ReadLook(Node look) {
  CourseLook out;
  const Json& sky = look.Member("sky");
  if (!sky.is_array() || sky.size() != 3) look.Fail("sky", "must list three colours: top, horizon, bottom");
  // The sky colours are elements of a list rather than members, so their paths are put together by
  // hand for the messages.
  out.skyTop = Node::ColourOf(sky[0], look.Path("sky[0]"));
  out.skyHorizon = Node::ColourOf(sky[1], look.Path("sky[1]"));
  out.skyBottom = Node::ColourOf(sky[2], look.Path("sky[2]"));

  Node fog = look.Object("fog");
  out.fogColor = fog.Colour("color");
  out.fogStart = fog.Number("start", 0.0f, kMaxCoordinate);
  out.fogEnd = fog.Number("end", 0.0f, kMaxCoordinate);
  // Equal distances are refused too, so the fog has a span above zero.
  if (out.fogEnd <= out.fogStart) fog.Fail("end", "must lie beyond the start");
  fog.Done();

  Node light = look.Object("light");
  out.lightColor = light.Colour("color");
  out.lightIntensity = light.Number("intensity", 0.0f, 8.0f);
  const CoursePoint angles = light.Point("angles");  // pitch and yaw in degrees
  // A point's first number lands in z and its second in y, so [50, -30] becomes a pitch of 50, a
  // yaw of -30 and no roll.
  out.lightAngles = {angles.z, angles.y, 0.0f};
  light.Done();

  out.ambient = look.Colour("ambient");

  Node scenery = look.Object("scenery");
  out.nearScenery = scenery.Colours("near");
  out.farScenery = scenery.Colours("far");
  out.windows = scenery.Colour("windows");
  out.street = scenery.Colour("street");
  scenery.Done();

  look.Done();
  return out;
}

// The words come from the table of pickup kinds, both for the lookup and for the message, so a
// kind added there is accepted and listed here without a change.
PickupType PickupTypeOf(Node& item) {
  const std::string word = item.Text("type");
  if (const PickupKind* kind = FindPickupKind(word)) return kind->type;
  std::string list;
  for (const PickupKind& kind : PickupKinds()) list += (list.empty() ? "" : ", ") + std::string(kind.word);
  item.Fail("type", "\"" + word + "\" is not one of " + list);
}

// A single pickup, an arc of them (degrees from straight below the centre, towards +z) or a row.
void ReadPickups(Node& item, std::vector<CoursePickup>& out) {
  const PickupType type = PickupTypeOf(item);
  // Each Has counts as 0 or 1, so the sum catches both an entry with no form and one with two.
  const int forms = item.Has("at") + item.Has("arc") + item.Has("row");
  if (forms != 1) item.Fail("a pickup needs exactly one of \"at\", \"arc\" and \"row\"");
  if (item.Has("at")) {
    out.push_back({type, item.Point("at")});
  } else if (item.Has("arc")) {
    Node arc = item.Object("arc");
    const CoursePoint around = arc.Point("around");
    const float radius = arc.Number("radius", 0.1f, 1000.0f);
    const float from = arc.Number("from", -360.0f, 360.0f);
    const float to = arc.Number("to", -360.0f, 360.0f);
    const int count = arc.Whole("count", 1, kMaxInRow);
    arc.Done();
    for (int i = 0; i < count; ++i) {
      // Spreads the pickups evenly with one on each end. A single one goes to the middle, which
      // also avoids dividing zero by zero.
      const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
      const float a = (from + (to - from) * t) * engine::Mathf::Deg2Rad;
      // Sine goes to z and minus cosine to y, so 0 degrees lies below the centre. Around [10, 5]
      // with radius 2, from -90 to 90 and count 3, the pickups land on [8, 5], [10, 3] and [12,
      // 5].
      out.push_back({type, {around.z + radius * std::sin(a), around.y - radius * std::cos(a)}});
    }
  } else {
    Node row = item.Object("row");
    const CoursePoint from = row.Point("from");
    const CoursePoint to = row.Point("to");
    const int count = row.Whole("count", 1, kMaxInRow);
    row.Done();
    for (int i = 0; i < count; ++i) {
      const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
      out.push_back({type, {from.z + (to.z - from.z) * t, from.y + (to.y - from.y) * t}});
    }
  }
}

// Leaves Done to its caller: Each calls it for death zones, Read itself for the autoJump zone. The
// strict comparison rules out rectangles without area and corners given in the wrong order.
CourseRect ReadRect(Node& item) {
  const CoursePoint a = item.Point("from");
  const CoursePoint b = item.Point("to");
  if (!(a.z < b.z && a.y < b.y)) item.Fail("to", "must lie above and to the right of \"from\"");
  return {a, b};
}

// A row of far blocks from a seed; the generator is the standard's minimal one, so every build
// makes the same skyline.
void ReadSkyline(Node skyline, const CourseLook& look, std::vector<CourseScenery>& out) {
  const float from = skyline.Number("from");
  const float to = skyline.Number("to");
  if (to <= from) skyline.Fail("to", "must lie beyond \"from\"");
  const float x = skyline.Number("x", -kMaxCoordinate, 0.0f);
  const float depth = skyline.Number("depth", 0.1f, 1000.0f);
  const auto width = skyline.Range("width", 0.5f, 1000.0f);
  const auto height = skyline.Range("height", 0.5f, 10000.0f);
  const auto gap = skyline.Range("gap", 0.0f, 1000.0f);
  const int seed = skyline.Whole("seed", 1, 1000000);
  skyline.Done();
  // The standard fixes this engine's sequence, while the results of its distributions may differ
  // between libraries; that is why the numbers are scaled by hand in draw.
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(seed));
  // Maps the engine's lowest value to the low end of the range and its highest to the high end.
  // Every call uses up one number, so adding, dropping or reordering draws changes the skylines of
  // existing courses.
  auto draw = [&random](std::pair<float, float> range) {
    const float unit = static_cast<float>(random() - std::minstd_rand::min()) /
                       static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return range.first + (range.second - range.first) * unit;
  };
  size_t shade = 0, blocks = 0;
  // Lays blocks from left to right. With from = 0, a width of 10 and a gap of 2, the first block
  // is centred on 5 and the next begins at 12. The last may reach past "to", since only its start
  // is tested.
  for (float z = from; z < to;) {
    const float w = draw(width);
    CourseScenery block;
    block.z = z + w * 0.5f;
    block.x = x;
    block.width = w;
    block.depth = depth;
    block.height = draw(height);
    // Takes the far colours in turn. Colours refuses an empty list, so the modulo never divides by
    // zero.
    block.color = look.farScenery[shade++ % look.farScenery.size()];
    block.far = true;
    if (++blocks > kMaxSkylineBlocks)
      skyline.Fail("makes more than " + std::to_string(kMaxSkylineBlocks) + " blocks; shorten it or widen its blocks");
    out.push_back(block);
    z += w + draw(gap);
  }
}

void ReadScenery(Node& item, const CourseLook& look, size_t index, std::vector<CourseScenery>& out) {
  CourseScenery block;
  block.z = item.Number("z");
  block.x = item.Number("x", -kMaxCoordinate, 0.0f);
  block.width = item.Number("width", 0.1f, 1000.0f);
  block.depth = item.Number("depth", 0.1f, 1000.0f);
  block.height = item.Number("height", 0.1f, 10000.0f);
  // Without a "shade" the colour follows the position in the list: with three near colours, the
  // fifth item (index 4) takes colour 1.
  const int shade = item.Has("shade") ? item.Whole("shade", 0, static_cast<int>(look.nearScenery.size()) - 1)
                                      : static_cast<int>(index % look.nearScenery.size());
  block.color = look.nearScenery[static_cast<size_t>(shade)];
  out.push_back(block);
}

CourseFinisher ReadFinisher(Node finisher) {
  CourseFinisher out;
  out.at = finisher.Point("at");
  out.floorHeight = finisher.Number("floorHeight", 0.5f, 50.0f);
  out.floorCount = finisher.Whole("floorCount", 1, kMaxFloors);
  out.multPerFloor = finisher.Whole("multPerFloor", 0, 1000);
  out.colors = finisher.Colours("colors");
  finisher.Done();
  return out;
}

// Builds the course in one pass. The look comes before scenery and skyline, which take their
// colours from it, and the street's top before the grab points, which are checked against it.
Course Read(const Json& json, const std::string& file) {
  Node root(json, "");
  Course course;
  course.file = file;
  if (root.Has("name")) course.name = root.Text("name");
  course.look = ReadLook(root.Object("look"));
  course.start = root.Point("start");

  Node street = root.Object("street");
  course.streetTop = street.Number("top");
  const float margin = street.Number("margin", 0.0f, 10000.0f);
  street.Done();

  root.Each("grabPoints", [&](Node& item) {
    CourseGrabPoint point;
    point.at = item.Point("at");
    if (item.Has("type")) point.kind = item.Choice("type", {"normal", "thorny"}) == "thorny" ? CourseGrabPoint::Kind::Thorny : CourseGrabPoint::Kind::Normal;
    if (point.at.y <= course.streetTop) item.Fail("at", "lies in the street");
    course.grabPoints.push_back(point);
  });
  // Catches a missing list as well as an empty one, since Each passes over both in silence.
  if (course.grabPoints.empty()) root.Fail("grabPoints", "must list at least one grab point");
  root.Each("pickups", [&](Node& item) { ReadPickups(item, course.pickups); });
  root.Each("obstacles", [&](Node& item) {
    CourseObstacle obstacle;
    obstacle.kind = item.Choice("kind", {"beam", "ball"}) == "ball" ? CourseObstacle::Kind::Ball : CourseObstacle::Kind::Beam;
    obstacle.at = item.Point("at");
    if (obstacle.kind == CourseObstacle::Kind::Ball) {
      // A ball uses the same size field as a beam, with the diameter as both width and height.
      const float d = item.Number("diameter", 0.1f, 100.0f);
      obstacle.size = {d, d};
    } else {
      obstacle.size = item.Point("size");
      if (!(obstacle.size.z > 0.0f && obstacle.size.y > 0.0f)) item.Fail("size", "must be [width, height] above 0");
    }
    course.obstacles.push_back(obstacle);
  });

  // A lambda called on the spot, so the zone's Node stays alive for its Done after the rectangle
  // is read.
  course.autoJump = [&] {
    Node zone = root.Object("autoJump");
    const CourseRect rect = ReadRect(zone);
    zone.Done();
    return rect;
  }();
  course.finisher = ReadFinisher(root.Object("finisher"));
  if (course.autoJump.max.z > course.finisher.at.z) root.Fail("autoJump", "must end before the middle of the finisher");
  // Standing exactly at street height is allowed here, unlike for the start and the grab points.
  if (course.finisher.at.y < course.streetTop) root.Fail("finisher", "stands below the street");

  // The street runs under everything the climber can reach, and a margin beyond.
  float lo = std::min(course.start.z, course.finisher.at.z), hi = std::max(course.start.z, course.finisher.at.z);
  auto cover = [&](float z) { lo = std::min(lo, z), hi = std::max(hi, z); };
  for (const auto& p : course.grabPoints) cover(p.at.z);
  for (const auto& p : course.pickups) cover(p.at.z);
  for (const auto& o : course.obstacles) cover(o.at.z);
  // The near edge is enough: the far edge was checked above to lie no further than the finisher,
  // which is already covered.
  cover(course.autoJump.min.z);
  const float streetDepth = 50.0f;  // deep enough that no fall passes through it in one step
  // The street is the first death zone, ahead of the course's own. With everything between z 0 and
  // 100, margin 20 and top -5, it spans z -20 to 120 and y -55 to -5.
  course.deathZones.push_back({{lo - margin, course.streetTop - streetDepth}, {hi + margin, course.streetTop}});
  root.Each("deathZones", [&](Node& item) { course.deathZones.push_back(ReadRect(item)); });

  size_t index = 0;
  root.Each("scenery", [&](Node& item) { ReadScenery(item, course.look, index++, course.scenery); });
  if (root.Has("skyline")) ReadSkyline(root.Object("skyline"), course.look, course.scenery);

  if (course.start.y <= course.streetTop) root.Fail("start", "lies in the street");
  root.Done();
  return course;
}

}  // namespace

// Catches only CourseError; other exceptions pass through. `error` is written on failure alone, so
// test the returned optional, not the text.
std::optional<Course> ReadCourse(const Json& json, const std::string& file, std::string& error) {
  try {
    return Read(json, file);
  } catch (const CourseError& e) {
    error = file + ": " + (e.where.empty() ? "" : e.where + ": ") + e.what;
    return std::nullopt;
  }
}

// Does not check that the top level is an object; that is left to the Node made in Read.
std::optional<Json> LoadCourseJson(const std::string& relativePath, std::string& error) {
  const std::optional<std::string> file = engine::Resources::FindFile(relativePath);
  if (!file) {
    error = relativePath + ": the course file is missing";
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Declared outside the try block, because the handler for out-of-range numbers still asks it
  // where the parser stood.
  JsonMemberTrail trail;
  try {
    return Json::parse(text.str(), trail.Callback());
  } catch (const nlohmann::json::parse_error& e) {
    error = relativePath + ": not JSON: " + e.what();
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double (1e400) is an out-of-range error, not a parse error.
    error = relativePath + ": " + (trail.Path().empty() ? "" : trail.Path() + ": ") + e.what();
    return std::nullopt;
  }
}

std::optional<Course> LoadCourse(const std::string& relativePath, std::string& error) {
  const std::optional<Json> json = LoadCourseJson(relativePath, error);
  if (!json) return std::nullopt;
  return ReadCourse(*json, relativePath, error);
}

std::string CourseFileOfLevel(int number) { return TAK::Common::StringFormat::Format(kCourseFileFormat, number); }

}  // namespace content

/*
 * Defines small sample records and pins how JsonRecord writes them and reads them back.
 * SKYSWING_RECORD lists the members that take part, and the tests go from output format through
 * round trips to input that is refused. Two outcomes must be kept apart: a member of the wrong
 * type refuses the whole record with an error naming it, while a missing member, or a number too
 * large for a float, leaves that field at its default.
 */
#include "platform/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/support/LogCapture.h"

namespace records {

struct PlayerState {
  int Level = 0;
  int Currency = 0;
  int Keys = 0;
  bool TutorialStart = false;
};
// The listed names are the JSON keys, and the output follows this order.
SKYSWING_RECORD(PlayerState, Level, Currency, Keys, TutorialStart)

struct GDPRState {
  bool Applied = false;
  // A default of true lets a test tell "kept the default" from "set to false".
  bool FirstLaunched = true;
};
SKYSWING_RECORD(GDPRState, Applied, FirstLaunched)

struct ServerData {
  std::string version;
  std::string eventName;
};
SKYSWING_RECORD(ServerData, version, eventName)

struct Entry {
  std::string name;
  std::int64_t delay = 0;
};
// Mixed uses Entry both as a single member and as a list element, so Entry is registered before
// it.
SKYSWING_RECORD(Entry, name, delay)

// Declaration order deliberately not alphabetical.
struct Mixed {
  std::string zeta = "z";
  float alpha = 0.1f;
  double mid = 2.5;
  std::int64_t big = 0;
  unsigned small = 7;
  std::vector<int> numbers;
  std::vector<Entry> entries;
  Entry single;
};
SKYSWING_RECORD(Mixed, zeta, alpha, mid, big, small, numbers, entries, single)

}  // namespace records

namespace platform {
namespace {

using records::GDPRState;
using records::Mixed;
using records::PlayerState;
using records::ServerData;

TEST(JsonRecordTest, WritesCompactTextInDeclarationOrder) {
  EXPECT_EQ(JsonRecord::ToJson(PlayerState{}), R"({"Level":0,"Currency":0,"Keys":0,"TutorialStart":false})");
  EXPECT_EQ(JsonRecord::ToJson(PlayerState{3, 250, 1, true}), R"({"Level":3,"Currency":250,"Keys":1,"TutorialStart":true})");
  EXPECT_EQ(JsonRecord::ToJson(GDPRState{}), R"({"Applied":false,"FirstLaunched":true})");
  // alpha must come out as 0.1: a float widened to double before printing would give
  // 0.10000000149011612.
  EXPECT_EQ(JsonRecord::ToJson(Mixed{}),
            R"({"zeta":"z","alpha":0.1,"mid":2.5,"big":0,"small":7,"numbers":[],"entries":[],"single":{"name":"","delay":0}})");
}

TEST(JsonRecordTest, RoundTripKeepsEveryValue) {
  Mixed m;
  m.zeta = "quote \" backslash \\ newline \n unicode \xE2\x9C\x93";
  m.alpha = -3.25e-7f;
  // One third has no finite decimal form, so the exact comparison below fails if too few digits
  // are written.
  m.mid = 1.0 / 3.0;
  // The magnitude is 2^53 + 1, which a double cannot hold; passing through one would change the
  // last digit from 3 to 2.
  m.big = -9007199254740993LL;
  // Above 2147483647, so reading it through a signed 32-bit int would fail.
  m.small = 4000000000u;
  m.numbers = {1, -2, 2147483647};
  m.entries = {{"first", 86400}, {"second", -1}};
  m.single = {"one", 5};
  const std::string text = JsonRecord::ToJson(m);
  const auto back = JsonRecord::FromJson<Mixed>(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->zeta, m.zeta);
  EXPECT_EQ(back->alpha, m.alpha);
  EXPECT_EQ(back->mid, m.mid);
  EXPECT_EQ(back->big, m.big);
  EXPECT_EQ(back->small, m.small);
  EXPECT_EQ(back->numbers, m.numbers);
  ASSERT_EQ(back->entries.size(), 2u);
  EXPECT_EQ(back->entries[1].name, "second");
  EXPECT_EQ(back->entries[1].delay, -1);
  EXPECT_EQ(back->single.name, "one");
  // Writing the copy again also covers values not compared one by one, such as single.delay and
  // the first entry.
  EXPECT_EQ(JsonRecord::ToJson(*back), text);
}

TEST(JsonRecordTest, ReadsByNameKeepsDefaultsAndIgnoresUnknownMembers) {
  const auto gdpr = JsonRecord::FromJson<GDPRState>(R"({"Applied":true})");
  ASSERT_TRUE(gdpr);
  EXPECT_TRUE(gdpr->Applied);
  EXPECT_TRUE(gdpr->FirstLaunched);  // missing: the record's default, not false

  // Members arrive in another order, with extra spaces and an unknown nested object that must be
  // skipped whole; Currency is missing and keeps its 0.
  const auto player = JsonRecord::FromJson<PlayerState>(
      R"( { "TutorialStart" : true, "extra" : {"deep":[1,2,{"x":null}]}, "Keys": 2, "Level": 7 } )");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Level, 7);
  EXPECT_EQ(player->Currency, 0);
  EXPECT_EQ(player->Keys, 2);
  EXPECT_TRUE(player->TutorialStart);

  const auto server = JsonRecord::FromJson<ServerData>(R"({"eventName":"x"})");
  ASSERT_TRUE(server);
  EXPECT_EQ(server->version, "");
  EXPECT_EQ(server->eventName, "x");

  // Defaults apply at each level: single gets its delay but keeps an empty name, the list entry
  // keeps delay 0, and the untouched zeta stays "z".
  const auto nested = JsonRecord::FromJson<Mixed>(R"({"single":{"delay":9},"entries":[{"name":"a"}]})");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->single.delay, 9);
  EXPECT_EQ(nested->single.name, "");
  ASSERT_EQ(nested->entries.size(), 1u);
  EXPECT_EQ(nested->entries[0].delay, 0);
  EXPECT_EQ(nested->zeta, "z");
}

TEST(JsonRecordTest, FloatFieldsAcceptIntegers) {
  const auto m = JsonRecord::FromJson<Mixed>(R"({"alpha":2,"mid":-1})");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->alpha, 2.0f);
  EXPECT_EQ(m->mid, -1.0);
}

struct BadText {
  const char* text;
  const char* errorMentions;
};

// The cases fall into three groups, told apart by the error text: text that does not parse, valid
// JSON that is not an object, and an object with an unusable member. 2147483648 and -2147483649
// lie one step outside int and must be refused, not wrapped; likewise 3.5 must not be cut to 3.
TEST(JsonRecordTest, RefusesTextThatIsNotSuchARecord) {
  const BadText cases[] = {
      {"", "JSON"},
      {"not json", "JSON"},
      {R"({"Level":1} trailing)", "JSON"},
      {R"({"Level":1)", "JSON"},
      {"[]", "object"},
      {"42", "object"},
      {"null", "object"},
      {R"("text")", "object"},
      {R"({"Level":"3"})", "Level"},
      {R"({"Level":3.5})", "Level"},
      {R"({"Level":2147483648})", "Level"},
      {R"({"Level":-2147483649})", "Level"},
      {R"({"Currency":null})", "Currency"},
      {R"({"TutorialStart":1})", "TutorialStart"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a message from an earlier case cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(JsonRecord::FromJson<PlayerState>(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  EXPECT_FALSE(JsonRecord::FromJson<Mixed>(R"({"entries":[{"name":"a"},{"name":3}]})", &error));
  // The error gives the full path with a zero-based index, so the second entry is entries[1].
  EXPECT_EQ(error, "member entries[1].name is not a string");
  EXPECT_FALSE(JsonRecord::FromJson<Mixed>(R"({"small":-1})", &error));
  EXPECT_FALSE(JsonRecord::FromJson<Mixed>(R"({"numbers":{}})", &error));
  EXPECT_EQ(error, "member numbers is not an array");
}

// The defaults are neither zero nor empty, so a field that fell back to its default differs from
// one that was cleared.
struct Tuning {
  float speed = 2.0f;
  double reach = 7.5;
  std::vector<float> steps{1.0f, 2.0f};
};
SKYSWING_RECORD(Tuning, speed, reach, steps)

TEST(JsonRecordTest, NumbersAFloatCannotHoldKeepTheirFieldsDefaultWithAWarningNamingTheRecord) {
  testing::LogCapture log;
  struct Case {
    const char* text;
    const char* warning;  // names the member
  };
  // A float reaches about 3.4e38, so 1e39 and -3.5e38 are valid doubles that do not fit. Integers
  // out of range refuse the record, but here it survives and a warning is logged. The log is
  // shared by all cases, which works because each expected text is different.
  const Case cases[] = {
      {R"({"speed":1e39,"reach":3})", "Tuning: member speed is 1e+39"},
      {R"({"speed":-3.5e38,"reach":3})", "Tuning: member speed is -3.5e+38"},
      {R"({"speed":null,"reach":3})", "Tuning: member speed is null"},
      {R"({"steps":[4,1e39],"reach":3})", "Tuning: member steps[1] is 1e+39"},
  };
  for (const Case& c : cases) {
    const auto t = JsonRecord::FromJson<Tuning>(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->speed, 2.0f) << c.text;
    EXPECT_EQ(t->steps, (std::vector<float>{1.0f, 2.0f})) << c.text;  // a list keeps its default whole
    EXPECT_EQ(t->reach, 3.0) << c.text;                                 // the rest is read
    EXPECT_TRUE(log.Contains(c.warning)) << c.text << "\n" << log.All();
  }
  // A caller may name the record by where it came from.
  EXPECT_TRUE(JsonRecord::FromJson<Tuning>(R"({"speed":1e39})", nullptr, "Tuning.json"));
  EXPECT_TRUE(log.Contains("Tuning.json: member speed"));
  // A double holds 1e300; a number beyond a double is not JSON a record can come from.
  EXPECT_EQ(JsonRecord::FromJson<Tuning>(R"({"reach":1e300})")->reach, 1e300);
  // The largest double is about 1.8e308, so 1e400 refuses the record instead of falling back to
  // the default.
  EXPECT_FALSE(JsonRecord::FromJson<Tuning>(R"({"reach":1e400})"));
}

// JSON has no infinity, so the value is written as null. Reading null into a float field gives the
// default 2.0 with a warning, and reach still comes back as 4.
TEST(JsonRecordTest, AnInfiniteFloatWrittenOutReadsBackAsTheDefaultInsteadOfLosingTheRecord) {
  testing::LogCapture log;
  Tuning t;
  t.speed = std::numeric_limits<float>::infinity();
  t.reach = 4.0;
  const std::string text = JsonRecord::ToJson(t);
  const auto back = JsonRecord::FromJson<Tuning>(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->speed, 2.0f);
  EXPECT_EQ(back->reach, 4.0);
  EXPECT_TRUE(log.Contains("Tuning: member speed is null")) << log.All();
}

TEST(JsonRecordTest, IntegerLimitsAreAccepted) {
  const auto p = JsonRecord::FromJson<PlayerState>(R"({"Level":2147483647,"Currency":-2147483648})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Level, 2147483647);
  // Written as a subtraction because 2147483648 does not fit in an int, so the negated literal
  // would have a wider type.
  EXPECT_EQ(p->Currency, -2147483647 - 1);
}

// The byte FF cannot occur in valid UTF-8. It is written as the replacement character, bytes EF BF
// BD, so the text around it survives and the result can be read back.
TEST(JsonRecordTest, InvalidUtf8IsReplacedInsteadOfFailingTheSave) {
  ServerData s{"bad \xFF byte", ""};
  const std::string text = JsonRecord::ToJson(s);
  const auto back = JsonRecord::FromJson<ServerData>(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->version, "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace platform

/*
 * Feeds small JSON texts to the parsers of animator controllers and single tracks. For good input
 * the tests read back states, parameters, transitions and sampled values; for bad input they
 * expect no controller and look for the fault in the error text. States and parameters are
 * referred to by index once parsed, so the expected numbers follow the order in which the JSON
 * lists them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/animation/AnimatorController.h"

using namespace engine;

namespace {

// Parses a text that must be refused and returns the reason given. The text has to be well-formed
// JSON all the same, since a syntax error would throw in the JSON library before the controller's
// parser is reached.
std::string ErrorOf(const char* text) {
  std::string error;
  auto c = AnimatorController::Parse(nlohmann::ordered_json::parse(text), "test", error);
  EXPECT_EQ(c, nullptr) << text;
  return error;
}

TEST(AnimatorController, ReadsStatesParametersAndTransitionsWithAnyStateFirst) {
  std::string error;
  auto c = AnimatorController::Parse(nlohmann::ordered_json::parse(R"({
    "parameters": {"A": true, "B": false},
    "states": {"One": {"duration": 2, "events": [{"time": 1.5, "function": "Late"}, {"time": 0.5, "function": "Early"}]},
               "Two": {"duration": 0.5, "loop": true, "speed": 3,
                       "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0, 0]]}]}},
    "transitions": [{"from": "One", "to": "Two", "when": {"A": false}},
                    {"from": "*", "to": "One", "when": {"B": true}, "exitTime": 0.5}]})"),
                                     "sample", error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(c->Name(), "sample");
  // The JSON names no "defaultState", so the first state is taken.
  EXPECT_EQ(c->DefaultState(), 0);
  EXPECT_EQ(c->ParameterIndex("B"), 1);
  EXPECT_TRUE(c->Parameters()[0].second);
  const AnimatorState& two = c->States()[1];
  EXPECT_TRUE(two.loop);
  EXPECT_FLOAT_EQ(two.speed, 3.0f);
  EXPECT_EQ(two.tracks[0].path, "");
  // The keys stand in the JSON as 0.5 then 0. Once sorted, alpha runs from 0 to 1 over half a
  // second, which gives 0.5 at 0.25.
  EXPECT_FLOAT_EQ(two.tracks[0].Sample(0.25f)[0], 0.5f);  // keys sorted by time
  // Events are put in order of time too: "Early" at 0.5 is listed after "Late" at 1.5 but comes
  // out first.
  EXPECT_EQ(c->States()[0].events.front().function, "Early");
  ASSERT_EQ(c->Transitions().size(), 2u);
  // The "*" transition is written second and comes out first, which moves the one from "One" to
  // index 1.
  EXPECT_EQ(c->Transitions()[0].from, AnimatorTransition::kAnyState);
  EXPECT_FLOAT_EQ(*c->Transitions()[0].exitTime, 0.5f);
  // A condition is a parameter's index with the value it must have: "A" is parameter 0 and has to
  // be false.
  EXPECT_EQ(c->Transitions()[1].conditions, (std::vector<std::pair<int, bool>>{{0, false}}));
}

// The indices expected here are those of the reordered list, not of the JSON: 0 is "*" to Two, 1
// is "*" to Three, 2 is Two to One and 3 is One to Three.
TEST(AnimatorController, ListsTheTransitionsThatMayLeaveEachStateInTheirOrder) {
  std::string error;
  // An ordered_json keeps the keys as written. Sorted by name, Three would come before Two and the
  // state numbers below would no longer fit.
  auto c = AnimatorController::Parse(nlohmann::ordered_json::parse(R"({
    "parameters": {"A": true},
    "states": {"One": {"duration": 1}, "Two": {"duration": 1}, "Three": {"duration": 1}},
    "transitions": [{"from": "Two", "to": "One", "when": {"A": false}},
                    {"from": "*", "to": "Two", "when": {"A": true}},
                    {"from": "One", "to": "Three", "exitTime": 1},
                    {"from": "*", "to": "Three", "when": {"A": false}}]})"),
                                     "leaving", error);
  ASSERT_NE(c, nullptr) << error;
  // "*" ones first, and none to the state it leaves.
  EXPECT_EQ(c->TransitionsFrom(0), (std::vector<size_t>{0, 1, 3}));
  // Two can leave by 1 and by its own 2. Transition 0 is left out because it leads to Two itself.
  EXPECT_EQ(c->TransitionsFrom(1), (std::vector<size_t>{1, 2}));
  EXPECT_EQ(c->TransitionsFrom(2), (std::vector<size_t>{0}));
  for (int state = 0; state < 3; ++state) {
    for (size_t n : c->TransitionsFrom(state)) {
      const AnimatorTransition& t = c->Transitions()[n];
      // An any-state transition must lead somewhere else than the state asked about; one with a
      // named source must start at that state.
      EXPECT_TRUE(t.from == AnimatorTransition::kAnyState ? t.to != state : t.from == state);
    }
  }
}

// Before its first key a track gives the first value, after its last key the last one. An "active"
// track does not blend: it stays at 1 up to 0.59 and drops to 0 exactly at 0.6.
TEST(AnimatorController, TracksHoldTheirEndsAndActiveSteps) {
  AnimationTrack t;
  std::string error;
  ASSERT_TRUE(AnimationTrack::Parse(nlohmann::ordered_json::parse(
                                        R"({"path": "a/b", "property": "active", "keys": [[0.2, true], [0.6, false]]})"),
                                    t, error));
  EXPECT_EQ(t.Sample(0.0f)[0], 1.0f);
  EXPECT_EQ(t.Sample(0.59f)[0], 1.0f);
  EXPECT_EQ(t.Sample(0.6f)[0], 0.0f);
  EXPECT_EQ(t.Sample(9.0f)[0], 0.0f);
  // The same track object is parsed into again, so the new keys have to replace the old ones
  // rather than join them.
  ASSERT_TRUE(AnimationTrack::Parse(
      nlohmann::ordered_json::parse(R"({"property": "color", "keys": [[0, [1, 1, 1]], [1, [0, 0, 0, 0]]]})"), t, error));
  // The first key has three numbers and so gets alpha 1, the second gives alpha 0; a quarter of
  // the way between them is 0.75.
  EXPECT_FLOAT_EQ(t.Sample(0.25f)[3], 0.75f);  // a colour without alpha is opaque
}

TEST(AnimatorController, ATrackSampledAtATimeThatIsNotANumberGivesItsFirstKey) {
  AnimationTrack t;
  std::string error;
  ASSERT_TRUE(AnimationTrack::Parse(
      nlohmann::ordered_json::parse(R"({"property": "alpha", "keys": [[0, 0.25], [1, 0.75]]})"), t, error));
  // Each comparison with NaN is false, so a search for the surrounding keys cannot rely on one of
  // them coming true. Infinity is an ordinary late time and holds the last key.
  EXPECT_EQ(t.Sample(std::numeric_limits<float>::quiet_NaN())[0], 0.25f);
  EXPECT_EQ(t.Sample(std::numeric_limits<float>::infinity())[0], 0.75f);
}

// A faulty controller text and a part of the error it must give. A part is enough, so wording
// outside it may change without touching the table.
struct Bad {
  const char* json;
  const char* message;
};

TEST(AnimatorController, SaysWhatIsWrong) {
  // Where a message names the faulty place, it does so as a path into the JSON with list entries
  // counted from 0, as in states.S.tracks[0]. The largest float is about 3.4e38, so 1e39 reads
  // well as a double and has to be caught before it is narrowed. A speed of 1e30 and a duration of
  // 1e-30 do fit a float and must be refused by a range check of their own.
  const Bad cases[] = {
      {R"([1, 2])", "controller: must be a JSON object"},
      {R"({"states": {}})", "states: must name at least one state"},
      {R"({"states": {"S": {"duration": 0}}})", "states.S.duration: must be a number of seconds above 0"},
      {R"({"states": {"S": {"duration": 1, "loop": 1}}})", "states.S.loop"},
      {R"({"states": {"S": {"duration": 1, "speed": -1}}})", "states.S.speed"},
      {R"({"states": {"S": {"duration": 1, "tracks": [{"property": "size", "keys": [[0, 1]]}]}}})",
       "states.S.tracks[0]: property must be one of"},
      {R"({"states": {"S": {"duration": 1, "tracks": [{"property": "localScale", "keys": [[0, [1, 1]]]}]}}})",
       "a localScale value must be [x, y, z], not [1,1]"},
      {R"({"states": {"S": {"duration": 1, "tracks": [{"property": "alpha", "keys": []}]}}})", "keys must be"},
      {R"({"states": {"S": {"duration": 1, "events": [{"time": 2, "function": "F"}]}}})",
       "states.S.events[0]: the time must lie within the state's duration"},
      {R"({"states": {"S": {"duration": 1, "events": [{"time": 0.5}]}}})", "needs a time and a function name"},
      {R"({"states": {"S": {"duration": 1}}, "defaultState": "T"})", "defaultState: must name one of the states"},
      {R"({"parameters": {"P": 1}, "states": {"S": {"duration": 1}}})", "parameters.P: must be true or false"},
      {R"({"states": {"S": {"duration": 1}}, "transitions": [{"from": "S", "to": "X", "exitTime": 1}]})",
       "transitions[0]: unknown state"},
      {R"({"states": {"S": {"duration": 1}}, "transitions": [{"from": "*", "to": "S", "when": {"Q": true}}]})",
       "transitions[0].when.Q: must be a declared parameter"},
      {R"({"states": {"S": {"duration": 1}}, "transitions": [{"from": "*", "to": "S"}]})",
       "transitions[0]: needs \"when\" or \"exitTime\""},
      // Numbers no float holds, or that would make a state's time run away.
      {R"({"states": {"S": {"duration": 1e39}}})", "states.S.duration: must be a number of seconds above 0"},
      {R"({"states": {"S": {"duration": 1e-30, "loop": true}}})", "states.S.duration"},
      {R"({"states": {"S": {"duration": 1, "loop": true, "speed": 1e39}}})", "states.S.speed"},
      {R"({"states": {"S": {"duration": 1, "loop": true, "speed": 1e30}}})", "states.S.speed"},
      {R"({"states": {"S": {"duration": 1, "tracks": [{"property": "alpha", "keys": [[1e39, 1]]}]}}})",
       "a key must be [time, value]"},
      {R"({"states": {"S": {"duration": 1, "tracks": [{"property": "localPosition", "keys": [[0, [0, -1e39, 0]]]}]}}})",
       "a localPosition value must be [x, y, z]"},
      {R"({"states": {"S": {"duration": 1, "events": [{"time": 1e39, "function": "F"}]}}})", "needs a time"},
      {R"({"states": {"S": {"duration": 1}}, "transitions": [{"from": "*", "to": "S", "exitTime": 1e39}]})",
       "transitions[0].exitTime"},
  };
  // Goes on after a mismatch and prints the text with the error it gave, so one run shows each
  // case that went wrong.
  for (const Bad& b : cases) {
    const std::string error = ErrorOf(b.json);
    EXPECT_NE(error.find(b.message), std::string::npos) << b.json << "\n  said: " << error;
  }
}

}  // namespace

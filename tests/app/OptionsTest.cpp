/*
 * Feeds argument lists straight to app::ParseOptions, without starting the game. The parser
 * returns an optional error text beside the options, so each test checks the error first and looks
 * at the values only when there is none. Bad input is covered by a table of cases, good input by
 * separate tests for values, defaults and order.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// One command line that must be refused, with a fragment its error text has to contain. A fragment
// leaves the rest of the wording free to change.
struct BadArgs {
  std::vector<std::string> args;
  const char* message;
};

class OptionErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionErrors, SayWhatIsWrong) {
  // The assertion on the error must come before the text is read, because reading an empty
  // optional is undefined.
  const auto parsed = app::ParseOptions(GetParam().args);
  ASSERT_TRUE(parsed.error);
  EXPECT_NE(parsed.error->find(GetParam().message), std::string::npos) << *parsed.error;
}

// Some cases are about combinations, not single values. An option's name is not taken as another
// option's value ("--data-dir" followed by "--headless"), a second incomplete --screenshot is
// caught after a good first one, and a jitter of 60 is refused with a reaction of 40. The level
// 99999999999 does not fit a 32-bit int and must give an error, not a wrapped number.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionErrors,
    ::testing::Values(BadArgs{{"--fly"}, "unknown option '--fly'"}, BadArgs{{"--seconds"}, "--seconds needs"},
                      BadArgs{{"--seconds", "soon"}, "not a number"}, BadArgs{{"--seconds", "-1"}, "not a number"},
                      BadArgs{{"--seed", "1.5"}, "whole number"}, BadArgs{{"--data-dir", "--headless"}, "needs a path"},
                      BadArgs{{"--trace"}, "--trace needs a path"},
                      BadArgs{{"--screenshot", "1"}, "a second and a file"},
                      BadArgs{{"--screenshot", "1", ""}, "--screenshot needs a file name"},
                      BadArgs{{"--headless", "--screenshot", "1", "a.png"}, "needs the window"},
                      BadArgs{{"--screenshot", "1", "a.png", "--screenshot", "2"}, "a second and a file"},
                      BadArgs{{"--scene"}, "--scene needs a scene name"}, BadArgs{{"--scene", ""}, "--scene needs"},
                      BadArgs{{"--autoplay-human", "--reaction"}, "milliseconds"},
                      BadArgs{{"--autoplay-human", "--jitter", "-5"}, "milliseconds"},
                      BadArgs{{"--reaction", "200"}, "options of --autoplay-human"},
                      BadArgs{{"--autoplay-human", "--reaction", "40", "--jitter", "60"}, "cannot be more than"},
                      BadArgs{{"--level", "-3"}, "--level needs a stored level"},
                      BadArgs{{"--level", "2x"}, "--level needs a stored level"},
                      BadArgs{{"--level", "99999999999"}, "--level needs a stored level"},
                      BadArgs{{"--dump-course", "7"}, "needs a file after the level"},
                      BadArgs{{"--dump-course", "seven", "c.json"}, "--dump-course needs a stored level"},
                      BadArgs{{"--audio-out"}, "--audio-out needs a path"}));

// The two levels are kept apart, 17 for the run and 40 for the course, and a lone "-" is accepted
// as a file name although it begins like an option.
TEST(Options, ALevelToStartAtAndACourseToWrite) {
  const auto parsed = app::ParseOptions({"--level", "17", "--dump-course", "40", "-"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(parsed.options.level, 17);
  ASSERT_TRUE(parsed.options.dumpCourse);
  EXPECT_EQ(parsed.options.dumpCourse->level, 40);
  EXPECT_EQ(parsed.options.dumpCourse->file, "-");
}

TEST(Options, ReadsEveryValue) {
  const auto parsed = app::ParseOptions({"--headless", "--data-dir", "d", "--resources", "r", "--seed", "7",
                                         "--seconds", "2.5", "--input-script", "s.txt", "--log-file", "l.log",
                                         "--report", "r.json", "--scene", "Level 2", "--autoplay", "--audio-out", "a.wav",
                                         "--trace", "t.jsonl"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const app::Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.dataDir, "d");
  EXPECT_EQ(*o.resourcesDir, "r");
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.inputScript, "s.txt");
  EXPECT_EQ(*o.logFile, "l.log");
  EXPECT_EQ(*o.reportFile, "r.json");
  EXPECT_EQ(*o.audioOut, "a.wav");
  EXPECT_EQ(*o.traceFile, "t.jsonl");
  EXPECT_EQ(*o.scene, "Level 2");
  EXPECT_TRUE(o.autoplay);
}

// --autoplay leaves the human settings unset, while --autoplay-human sets both them and autoplay,
// with 150 and 50 milliseconds unless told otherwise.
TEST(Options, TheHumanBotTakesItsReactionInMillisecondsOrThePersonsDefault) {
  const auto plain = app::ParseOptions({"--autoplay"});
  ASSERT_FALSE(plain.error);
  EXPECT_FALSE(plain.options.human);
  const auto byDefault = app::ParseOptions({"--autoplay-human"});
  ASSERT_FALSE(byDefault.error) << *byDefault.error;
  EXPECT_TRUE(byDefault.options.autoplay);
  ASSERT_TRUE(byDefault.options.human);
  EXPECT_DOUBLE_EQ(byDefault.options.human->reactionMs, 150.0);
  EXPECT_DOUBLE_EQ(byDefault.options.human->jitterMs, 50.0);
  // In any order around the switch.
  const auto given = app::ParseOptions({"--jitter", "20", "--autoplay-human", "--reaction", "250"});
  ASSERT_FALSE(given.error) << *given.error;
  EXPECT_DOUBLE_EQ(given.options.human->reactionMs, 250.0);
  EXPECT_DOUBLE_EQ(given.options.human->jitterMs, 20.0);
}

TEST(Options, ScreenshotsMayBeGivenSeveralTimesAndKeepTheirOrder) {
  const auto parsed = app::ParseOptions({"--screenshot", "2", "b.png", "--seconds", "3", "--screenshot", "0.5", "a.png",
                                         "--screenshot", "2", "c.png"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const auto& shots = parsed.options.screenshots;
  ASSERT_EQ(shots.size(), 3u);
  // The times 2, 0.5, 2 show that the shots are neither sorted by time nor merged when two fall on
  // the same second.
  const std::pair<double, const char*> expected[] = {{2, "b.png"}, {0.5, "a.png"}, {2, "c.png"}};
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_DOUBLE_EQ(shots[i].at, expected[i].first);
    EXPECT_EQ(shots[i].file, expected[i].second);
  }
}

}  // namespace

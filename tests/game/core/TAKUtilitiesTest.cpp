#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Screen.h"
#include "game/core/TAKUtilities.h"
#include "tests/game/support/GameFixture.h"

using TAK::Common::TAKUtilities;

namespace {

enum class Shuffled { Zero = 0, Five = 5, Minus = -3, Two = 2 };
TAK_ENUM_VALUES(Shuffled, Five, Zero, Minus, Two)

struct GivenValueCase {
  int count;
  const char* separator;
  const char* text;
};

class GivenValue : public ::testing::TestWithParam<GivenValueCase> {};

TEST_P(GivenValue, GroupsInThreesAboveFourDigits) {
  const GivenValueCase& c = GetParam();
  EXPECT_EQ(TAKUtilities::GetGivenValue(c.count, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, GivenValue,
                         ::testing::Values(GivenValueCase{0, ",", "0"},                      //
                                           GivenValueCase{999, ",", "999"},                  //
                                           GivenValueCase{1000, ",", "1000"},                // four digits stay plain
                                           GivenValueCase{9999, ",", "9999"},                //
                                           GivenValueCase{10000, ",", "10,000"},             //
                                           GivenValueCase{12345, ",", "12,345"},             //
                                           GivenValueCase{100001, ",", "100,001"},           //
                                           GivenValueCase{999999, ",", "999,999"},           //
                                           GivenValueCase{1000000, ",", "1,000,000"},        // leading 1000 split
                                           GivenValueCase{1000999, ",", "1,000,999"},        //
                                           GivenValueCase{1234567, ",", "1,234,567"},        //
                                           GivenValueCase{1001001, ",", "1,001,001"},        //
                                           GivenValueCase{INT_MAX, ",", "2,147,483,647"},    //
                                           GivenValueCase{10000, "", "10000"},               //
                                           GivenValueCase{10000, " ", "10 000"},             //
                                           GivenValueCase{1234567, ". ", "1. 234. 567"},     //
                                           GivenValueCase{-5, ",", "-5"},                    //
                                           GivenValueCase{-12345, ",", "-12345"},            // negatives never grouped
                                           GivenValueCase{INT_MIN, ",", "-2147483648"}));

class ScreenShape : public game_testing::GameFixture {};

TEST_F(ScreenShape, SizeAndOrientationFollowTheScreen) {
  struct Case {
    int w, h;
    bool portrait, landscape;
  };
  for (const Case c : {Case{540, 960, true, false}, Case{960, 540, false, true}, Case{700, 700, false, false}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(TAKUtilities::GetGameSize(), engine::Vector2(static_cast<float>(c.w), static_cast<float>(c.h)));
    EXPECT_EQ(TAKUtilities::IsPortrait(), c.portrait) << c.w << "x" << c.h;
    EXPECT_EQ(TAKUtilities::IsLandscape(), c.landscape) << c.w << "x" << c.h;
  }
  engine::Screen::SetSize(540, 960);
}

TEST(Utilities, EnumValuesComeInAscendingOrder) {
  EXPECT_EQ(TAKUtilities::GetEnumAsArray<Shuffled>(),
            (std::vector<Shuffled>{Shuffled::Minus, Shuffled::Zero, Shuffled::Two, Shuffled::Five}));
}

TEST(Utilities, FullDefaultSizeScreenIsFixed) {
  EXPECT_EQ(TAKUtilities::FullDefaultSizeScreen(), engine::Vector2(5.6f, 10.0f));
}

}  // namespace

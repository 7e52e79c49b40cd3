// The texts must be exactly std::to_chars's (saves, version checks and formatted UI text were
// written with it) and the reading exactly std::from_chars's; both are checked against the
// standard library here, where it has them.

#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value. It adds no terminator, so the end comes from result.ptr.
template <class T>
std::string Standard(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// from_chars is content with a valid beginning, so the end pointer is checked too: "1.5.2" stops
// after "1.5" and counts as unreadable. A value out of range for T is also refused.
template <class T>
std::optional<T> StandardRead(std::string_view text) {
  T value{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(NumberText, KnownTexts) {
  struct Case {
    double value;
    // A double holds every float exactly, so one field serves both types and the cast back loses
    // nothing. The flag matters, because 0.1f written as a double would show its many extra
    // digits.
    bool isFloat;
    const char* text;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The shorter of plain and exponent form wins, and a tie goes to plain. 100000 needs six
  // characters against five for "1e+05", while 10000 and "1e+04" both need five. The sign of zero
  // and of nan is kept.
  const Case cases[] = {
      {0.1f, true, "0.1"},         {100000.0, false, "1e+05"},  {10000.0, false, "10000"},
      {0.0001, false, "1e-04"},   {0.001, false, "0.001"},   {1234.5, false, "1234.5"},
      {-0.0, false, "-0"},         {0.0, true, "0"},            {1e22, false, "1e+22"},
      {1.5e300, false, "1.5e+300"}, {5e-324, false, "5e-324"},  {16777216.0f, true, "16777216"}, {1099511562240.0f, true, "1099511562240"},
      {3.4028235e38f, true, "3.4028235e+38"}, {1e-45f, true, "1e-45"},
      {HUGE_VAL, false, "inf"},    {-HUGE_VAL, true, "-inf"},   {nan, true, "nan"},
      {-nan, true, "-nan"},        {0.3, false, "0.3"},         {2.0 / 3.0, false, "0.6666666666666666"},
  };
  for (const Case& c : cases) {
    const std::string ours = c.isFloat ? engine::ShortestText(static_cast<float>(c.value)) : engine::ShortestText(c.value);
    EXPECT_EQ(ours, c.text) << c.value;
    const std::string standard = c.isFloat ? Standard(static_cast<float>(c.value)) : Standard(c.value);
    EXPECT_EQ(ours, standard) << c.value;
  }
}

// Every kind of value a save or a UI text can meet: any bit pattern, ordinary magnitudes, whole
// numbers, and the powers of two and ten where the gaps between values change.
TEST(NumberText, MatchesTheStandardLibrary) {
  // The seed is fixed, so each run tests the same values and a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> ordinary(-1e7, 1e7);
  std::uniform_int_distribution<int> power(-60, 60);
  for (int i = 0; i < 6000; ++i) {
    const uint64_t bits = random();
    const float anyFloat = std::bit_cast<float>(static_cast<uint32_t>(bits));
    const double anyDouble = std::bit_cast<double>(bits);
    const double scaled = ordinary(random) * std::pow(10.0, power(random));
    // Two decimals, the kind of number whose short text is easily spoilt by a stray last digit.
    const double rounded = std::round(ordinary(random) * 100.0) / 100.0;
    // The last two give powers of two from 2^-960 to 2^960 and powers of ten from 1e-300 to 1e300.
    for (double d : {anyDouble, scaled, rounded, std::ldexp(1.0, power(random) * 16), std::pow(10.0, power(random) * 5)}) {
      // ASSERT stops at the first mismatch instead of flooding the output, and hexfloat prints the
      // exact value that failed.
      ASSERT_EQ(engine::ShortestText(d), Standard(d)) << std::hexfloat << d;
      const auto f = static_cast<float>(d);
      ASSERT_EQ(engine::ShortestText(f), Standard(f)) << std::hexfloat << f;
    }
    ASSERT_EQ(engine::ShortestText(anyFloat), Standard(anyFloat)) << std::hexfloat << anyFloat;
    // Each float's neighbours, just above and below a power of two.
    const float next = std::nextafter(std::ldexp(1.0f, power(random)), 0.0f);
    // Going toward zero gives the float just below the power of two, where neighbours lie half as
    // far apart as above it.
    ASSERT_EQ(engine::ShortestText(next), Standard(next)) << std::hexfloat << next;
  }
}

TEST(NumberText, TextsReadBackAsTheirValue) {
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // Infinity and nan are left out: a nan's payload bits are not in its text, so they could not
    // come back.
    if (!std::isfinite(f)) continue;
    const std::optional<float> back = engine::ParseFloat(engine::ShortestText(f));
    ASSERT_TRUE(back.has_value()) << engine::ShortestText(f);
    // Compared as bits because == would take -0 and 0 for equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f)) << engine::ShortestText(f);
  }
}

// Refusals count as much as values: both readers must accept the same texts. Several entries
// differ by type, such as 1e39, which is too large for a float but fine as a double.
TEST(NumberText, ReadsWhatTheStandardLibraryReads) {
  const char* texts[] = {
      "0",      "-0",       "1",        "1.",      ".5",      "-.5",    ".",      "-",       "",
      "+1",     " 1",       "1 ",       "1e5",     "1E+05",   "1e-5",   "1e",     "1e+",     "e5",
      "0x10",   "1.5.2",    "12abc",    "inf",     "-INF",    "infinity", "Infinity", "infin", "nan",
      "NaN",    "nan(123)", "nan(",     "1e39",    "3.4028235e38", "3.5e38", "1e-46", "1e-40", "0e-999",
      "1e400",  "-1e400",   "1e-400",   "4.9e-324", "2.5e-324", "0.000000000000000000000000000001",
      "00012.5000", "1,5",  "٣",        "1_000",
  };
  for (const char* t : texts) {
    const auto ourFloat = engine::ParseFloat(t);
    const auto standardFloat = StandardRead<float>(t);
    ASSERT_EQ(ourFloat.has_value(), standardFloat.has_value()) << '"' << t << '"';
    // A nan is not equal to itself, so for nan only the fact that both readers accepted the text
    // is compared.
    if (ourFloat && !std::isnan(*ourFloat)) {
      EXPECT_EQ(*ourFloat, *standardFloat) << t;
    }
    const auto ourDouble = engine::ParseDouble(t);
    const auto standardDouble = StandardRead<double>(t);
    ASSERT_EQ(ourDouble.has_value(), standardDouble.has_value()) << '"' << t << '"';
    if (ourDouble && !std::isnan(*ourDouble)) {
      EXPECT_EQ(*ourDouble, *standardDouble) << t;
    }
  }
}

}  // namespace

/*
 * Checks a formatter that fills numbered items in braces with its arguments, with optional width
 * and number format. Each table row holds the format, the expected text and the result, and
 * ExpectAll compares them. The rules fall into three groups: items that are filled, doubled braces
 * that become one, and text that is no valid item and is copied unchanged.
 */
#include "game/core/StringFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using TAK::Common::StringFormat;

namespace {

// The result is computed while the table is being built, and the format is kept only to name the
// failing row.
struct FormatCase {
  const char* format;
  std::string expected;
  std::string got;
};

void ExpectAll(const std::initializer_list<FormatCase>& cases) {
  for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected) << "format: " << c.format;
}

TEST(StringFormat, FillsTheItemsTheGameUses) {
  // F rounds to the given number of decimals, two when none is given, so 2.6 with F0 becomes 3. D
  // pads the digits with zeros and leaves the sign out of the count: -7 with D3 gives -007. A
  // longer number such as 1234 is not cut.
  ExpectAll({
      {"Level {0}", "Level 3", StringFormat::Format("Level {0}", 3)},
      {"x{0}", "x12", StringFormat::Format("x{0}", 12)},
      {"{0:F2}", "3.14", StringFormat::Format("{0:F2}", 3.14159f)},
      {"{0:F2}", "2.50", StringFormat::Format("{0:F2}", 2.5)},
      {"{0:F0}", "3", StringFormat::Format("{0:F0}", 2.6)},
      {"{0:F}", "7.00", StringFormat::Format("{0:F}", 7)},
      {"level{0:D3}", "level001", StringFormat::Format("level{0:D3}", 1)},
      {"{0:D3}", "1234", StringFormat::Format("{0:D3}", 1234)},
      {"{0:D3}", "-007", StringFormat::Format("{0:D3}", -7)},
      {"{0:d2}", "05", StringFormat::Format("{0:d2}", 5)},
      {"{1} of {0}", "2 of 6", StringFormat::Format("{1} of {0}", 6, 2)},
      {"{0}{0}", "abab", StringFormat::Format("{0}{0}", "ab")},
      {"{0}", "Skyswing", StringFormat::Format("{0}", std::string("Skyswing"))},
      {"{0}", "c", StringFormat::Format("{0}", 'c')},
      {"{0} {1}", "True False", StringFormat::Format("{0} {1}", true, false)},
  });
}

TEST(StringFormat, WritesNumbersTheSameWhateverTheLocale) {
  // A float has to be written with float precision, since 0.1f widened to double would show extra
  // digits. Commas and points are fixed, and values that are not finite ignore the number of
  // decimals.
  ExpectAll({
      {"{0}", "0.1", StringFormat::Format("{0}", 0.1f)},  // a float reads as the float it is
      {"{0}", "0.1", StringFormat::Format("{0}", 0.1)},
      {"{0}", "2.5", StringFormat::Format("{0}", 2.5f)},
      {"{0}", "-3", StringFormat::Format("{0}", -3.0)},
      {"{0}", "1E+20", StringFormat::Format("{0}", 1e20)},
      {"{0:N0}", "1,234,567", StringFormat::Format("{0:N0}", 1234567)},
      {"{0:N2}", "-1,234.50", StringFormat::Format("{0:N2}", -1234.5)},
      {"{0:N0}", "999", StringFormat::Format("{0:N0}", 999)},
      {"{0:X4}", "00FF", StringFormat::Format("{0:X4}", 255)},
      {"{0:x}", "ff", StringFormat::Format("{0:x}", 255)},
      {"{0}", "9223372036854775807", StringFormat::Format("{0}", std::numeric_limits<std::int64_t>::max())},
      {"{0}", "Infinity", StringFormat::Format("{0}", std::numeric_limits<float>::infinity())},
      {"{0:F2}", "-Infinity", StringFormat::Format("{0:F2}", -std::numeric_limits<double>::infinity())},
      {"{0:F2}", "NaN", StringFormat::Format("{0:F2}", std::nan(""))},
  });
}

TEST(StringFormat, AlignsToAWidth) {
  // A positive width pads on the left, a negative one on the right. The number format comes first:
  // 1.5 with F1 has three characters and gets three spaces to reach 6. Text wider than the field
  // stays whole.
  ExpectAll({
      {"[{0,4}]", "[   5]", StringFormat::Format("[{0,4}]", 5)},
      {"[{0,-4}]", "[ab  ]", StringFormat::Format("[{0,-4}]", "ab")},
      {"[{0,6:F1}]", "[   1.5]", StringFormat::Format("[{0,6:F1}]", 1.5)},
      {"[{0,1}]", "[long]", StringFormat::Format("[{0,1}]", "long")},
  });
}

TEST(StringFormat, DoubledBracesStandForOneBrace) {
  // In {{{0}}} the outer pairs each become one brace and the item between them is filled. Pairs
  // are also reduced when there are no arguments.
  ExpectAll({
      {"{{0}}", "{0}", StringFormat::Format("{{0}}", 5)},
      {"{{{0}}}", "{5}", StringFormat::Format("{{{0}}}", 5)},
      {"v{{1.0}}", "v{1.0}", StringFormat::Format("v{{1.0}}")},
  });
}

// Versions and server texts pass through here: nothing they hold may throw or vanish.
TEST(StringFormat, CopiesWhatIsNotAnItemAsWritten) {
  // Two outcomes are kept apart. A bad index, a bad width or a missing argument leaves the item as
  // written, while a good item with an unusable number format gives the plain value. A lone brace
  // does not stop the items after it: "{ {0}" still becomes "{ 7".
  ExpectAll({
      {"no items", "no items", StringFormat::Format("no items")},
      {"1.0.{0}", "1.0.{0}", StringFormat::Format("1.0.{0}")},          // no argument at all
      {"{1}", "{1}", StringFormat::Format("{1}", 7)},                   // a missing argument
      {"{-1}", "{-1}", StringFormat::Format("{-1}", 7)},
      {"{x}", "{x}", StringFormat::Format("{x}", 7)},
      {"{}", "{}", StringFormat::Format("{}", 7)},
      {"open {0", "open {0", StringFormat::Format("open {0", 7)},
      {"close }", "close }", StringFormat::Format("close }", 7)},
      {"{ {0}", "{ 7", StringFormat::Format("{ {0}", 7)},
      {"{0,x}", "{0,x}", StringFormat::Format("{0,x}", 7)},
      {"{0,99999999}", "{0,99999999}", StringFormat::Format("{0,99999999}", 7)},  // no giant padding
      {"{0:Q7}", "7", StringFormat::Format("{0:Q7}", 7)},                        // unknown: plain text
      {"{0:F999}", "7", StringFormat::Format("{0:F999}", 7)},
      {"{0:D2}", "1.5", StringFormat::Format("{0:D2}", 1.5)},                    // digits only for whole numbers
      {"{99999999999999999999}", "{99999999999999999999}", StringFormat::Format("{99999999999999999999}", 7)},
  });
}

}  // namespace

/*
 * Runs tables of byte strings through DecodeText and LogExcerpt and compares the outcome row by
 * row. DecodeText hands back either a text in UTF-8 or a problem saying which bytes stopped it, so
 * one table covers the texts and another the problems. The excerpt table covers escaping and
 * cutting, with the limit counted in characters of the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/LogExcerpt.h"
#include "platform/text/TextDecoding.h"

namespace platform {
namespace {

using namespace std::string_literals;

TEST(TextDecoding, ReadsUtf8AndUtf16ByTheirMarks) {
  const struct {
    const char* name;
    // Rows with NUL bytes need the `s` suffix: built from a plain literal, the string would end at
    // its first NUL.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain UTF-8", R"({"v":"1"})", R"({"v":"1"})"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF{}", "{}"},
      {"UTF-8 beyond ASCII", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"},
      {"empty", "", ""},
      {"UTF-16 LE", "\xFF\xFE{\0\"\0v\0\"\0}\0"s, "{\"v\"}"},
      {"UTF-16 BE", "\xFE\xFF\0{\0\"\0v\0\"\0}"s, "{\"v\"}"},
      {"UTF-16 LE beyond ASCII", "\xFF\xFE\xE9\0\xAC\x20\x3D\xD8\x42\xDE"s, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"},
      {"UTF-16 of the mark only", "\xFE\xFF", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeText(c.bytes);
    // An assertion, since the next line dereferences the text.
    ASSERT_TRUE(decoded.text) << decoded.problem;
    EXPECT_EQ(*decoded.text, c.text);
  }
}

TEST(TextDecoding, NamesWhatIsWrongWithOtherBytes) {
  const struct {
    const char* name;
    std::string bytes;
    // A part of the message to look for; an empty one marks a row that must decode. Offsets count
    // from the first byte, mark included: after EF BB BF and "a", the bad byte is at 4.
    const char* problem;
  } cases[] = {
      {"Latin-1", "{\"v\":\"caf\xE9\"}", "not UTF-8 (nor UTF-16 with a byte-order mark): byte 0xE9 at 9"},
      {"UTF-16 without a mark", "{\0}\0"s, ""},  // NULs are UTF-8: the parser refuses them later
      {"a lone continuation byte", "\x80", "byte 0x80 at 0"},
      {"an overlong slash", "\xC0\xAF", "byte 0xC0 at 0"},
      {"a surrogate in UTF-8", "\xED\xA0\x80", "byte 0xED at 0"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "byte 0xF4 at 0"},
      {"cut short", "ab\xE2\x82", "byte 0xE2 at 2"},
      {"after a UTF-8 mark", "\xEF\xBB\xBF" "a\xFF", "byte 0xFF at 4"},
      {"odd UTF-16", "\xFF\xFE{\0}"s, "UTF-16 text of an odd number of bytes (5)"},
      {"unpaired surrogate", "\xFF\xFE\x3D\xD8{\0"s, "unpaired surrogate at byte 2"},
      {"a low surrogate first", "\xFE\xFF\xDC\x00\0{"s, "unpaired surrogate at byte 2"},
      {"UTF-32", "\xFF\xFE\0\0{\0\0\0"s, "UTF-32 text is not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeText(c.bytes);
    if (*c.problem == '\0') {
      EXPECT_TRUE(decoded.text);
      continue;
    }
    EXPECT_FALSE(decoded.text);
    EXPECT_NE(decoded.problem.find(c.problem), std::string::npos) << decoded.problem;
  }
}

TEST(LogExcerpt, EscapesControlBytesAndCutsToTheLimit) {
  const struct {
    std::string text;
    // The dots are part of the limit: 81 characters cut to 80 keep 77 and "...", while exactly 80
    // stay whole. An escape goes in whole or not at all.
    size_t limit;
    std::string excerpt;
  } cases[] = {
      {"{\"version\":\"1.2.0\"}", 80, "{\"version\":\"1.2.0\"}"},
      {"a\0b\nc\x7F"s, 80, "a\\x00b\\x0Ac\\x7F"},
      {std::string(80, 'x'), 80, std::string(80, 'x')},
      {std::string(81, 'x'), 80, std::string(77, 'x') + "..."},
      {"abcdef", 5, "ab..."},
      {"ab\x01", 5, "ab..."},  // the escape would not fit
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9"},  // characters, not bytes
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "..."},
      {"", 80, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LogExcerpt(c.text, c.limit), c.excerpt);
  }
  // A megabyte of answer is an excerpt of its limit.
  EXPECT_EQ(LogExcerpt(std::string(1 << 20, '9'), 80).size(), 80u);
}

}  // namespace
}  // namespace platform

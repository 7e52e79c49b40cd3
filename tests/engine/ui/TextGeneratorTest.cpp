/*
 * Checks the cursors, lines and vertices that TextGenerator::Populate produces, mostly against
 * sums of the font's own advances, kerning and line heights. The fixture prepares settings with
 * the default font at size 40 and a roomy rectangle whose top-left corner is the origin, with y
 * pointing up. A test changes the settings it is about, calls Populate and reads the results,
 * which describe the latest call. The last test decodes UTF-8 without a generator.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

using namespace engine;

namespace {

class TextGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = Font::Default();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `font_`
    // without checking it.
    ASSERT_NE(font_, nullptr);
    s_.font = font_;
    s_.fontSize = 40;
    s_.generationExtents = {1000, 500};
    s_.pivot = {0, 1};  // origin at the top-left corner
  }
  // Pen advance from a to b as the generator places them.
  float Step(char32_t a, char32_t b) const { return font_->AdvanceAt(a, 40) + font_->KerningAt(a, b, 40); }
  float LineHeight() const { return font_->LineHeightAt(40); }

  Font* font_ = nullptr;
  TextGenerationSettings s_;
  TextGenerator gen_;
};

TEST_F(TextGeneratorTest, FontMetricsAreThoseOfTheGameFont) {
  // Comfortaa Bold: a rounded face, about 1.1 em between baselines.
  EXPECT_GT(font_->LineHeightAt(40), 40.0f);
  EXPECT_LT(font_->LineHeightAt(40), 60.0f);
  // LineHeight() without a size equals the line height at size 16.
  EXPECT_NEAR(font_->LineHeight(), font_->LineHeightAt(16), 1e-5f);
  EXPECT_GT(font_->AdvanceAt(U'W', 40), font_->AdvanceAt(U'i', 40));
  EXPECT_TRUE(font_->HasGlyph(U'é'));
  EXPECT_EQ(font_->AtlasPixels()[0], 255);  // the white block
}

TEST_F(TextGeneratorTest, CursorsOfOneLineIncludeTheOneAfterTheLastCharacter) {
  ASSERT_TRUE(gen_.Populate("Hello", s_));
  // Five letters and the cursor after them. That last entry draws nothing, so the vertices stay at
  // four per letter.
  ASSERT_EQ(gen_.CharacterCount(), 6);
  EXPECT_EQ(gen_.LineCount(), 1);
  EXPECT_EQ(gen_.VertexCount(), 5 * 4);
  const std::u32string text = U"Hello";
  float x = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_NEAR(gen_.Characters()[i].cursorPos.x, x, 1e-3f) << i;
    EXPECT_FLOAT_EQ(gen_.Characters()[i].cursorPos.y, 0.0f);
    // The last letter has no neighbour to kern with, so it moves the pen by its plain advance.
    x += i + 1 < text.size() ? Step(text[i], text[i + 1]) : font_->AdvanceAt(text[i], 40);
  }
  EXPECT_NEAR(gen_.Characters()[5].cursorPos.x, x, 1e-3f);
  EXPECT_FLOAT_EQ(gen_.Characters()[5].cursorPos.y, 0.0f);
  // The glyphs hang below the line's top and start near the pen.
  const auto& v = gen_.Verts();
  EXPECT_LT(v[0].position.y, 0.0f);
  EXPECT_GT(v[0].position.y, -LineHeight());
  EXPECT_NEAR(v[0].position.x, 0.0f, 8.0f);
}

TEST_F(TextGeneratorTest, LineBreaksStartNewLinesOneLineHeightDown) {
  ASSERT_TRUE(gen_.Populate("ab\ncd\n", s_));
  // Six characters, the two breaks among them, plus the end cursor.
  ASSERT_EQ(gen_.CharacterCount(), 7);
  ASSERT_EQ(gen_.LineCount(), 3);
  const auto& c = gen_.Characters();
  const float ab = Step(U'a', U'b') + font_->AdvanceAt(U'b', 40);
  EXPECT_NEAR(c[2].cursorPos.x, ab, 1e-3f);  // the break sits after "ab"
  EXPECT_FLOAT_EQ(c[2].cursorPos.y, 0.0f);
  EXPECT_FLOAT_EQ(c[3].cursorPos.x, 0.0f);  // 'c'
  EXPECT_NEAR(c[3].cursorPos.y, -LineHeight(), 1e-3f);
  EXPECT_FLOAT_EQ(c[6].cursorPos.x, 0.0f);  // after the final break: an empty third line
  EXPECT_NEAR(c[6].cursorPos.y, -2.0f * LineHeight(), 1e-3f);
  // The break at index 2 still belongs to the first line, so the second starts at 3.
  EXPECT_EQ(gen_.Lines()[1].startCharIdx, 3);
  EXPECT_NEAR(gen_.Lines()[1].topY, -LineHeight(), 1e-3f);
  EXPECT_NEAR(gen_.Lines()[1].height, LineHeight(), 1e-3f);
  // The breaks have cursors but no quads: four letters of four vertices each.
  EXPECT_EQ(gen_.VertexCount(), 4 * 4);
}

TEST_F(TextGeneratorTest, WrapsAtTheLastSpaceThatFits) {
  const float oneWord = font_->AdvanceAt(U'a', 40) * 3 + font_->KerningAt(U'a', U'a', 40) * 2;
  // Room for "aaa ", one b and half of another. The text runs out of width inside the second word,
  // and the break has to go back to the space at index 3.
  s_.generationExtents.x = oneWord + font_->AdvanceAt(U' ', 40) + font_->AdvanceAt(U'b', 40) * 1.5f;
  ASSERT_TRUE(gen_.Populate("aaa bbb", s_));
  ASSERT_EQ(gen_.LineCount(), 2);
  EXPECT_EQ(gen_.Lines()[1].startCharIdx, 4);
  const auto& c = gen_.Characters();
  EXPECT_FLOAT_EQ(c[3].cursorPos.y, 0.0f);  // the space stays on the first line
  EXPECT_FLOAT_EQ(c[4].cursorPos.x, 0.0f);
  EXPECT_NEAR(c[4].cursorPos.y, -LineHeight(), 1e-3f);
  EXPECT_NEAR(c[7].cursorPos.y, -LineHeight(), 1e-3f);
  EXPECT_GT(c[7].cursorPos.x, 0.0f);
}

TEST_F(TextGeneratorTest, AWordLongerThanTheLineIsBrokenInside) {
  // Two and a half letters fit, so the lines hold 2, 2 and 1 and start at 0, 2 and 4.
  s_.generationExtents.x = font_->AdvanceAt(U'm', 40) * 2.5f;
  ASSERT_TRUE(gen_.Populate("mmmmm", s_));
  EXPECT_EQ(gen_.LineCount(), 3);
  EXPECT_EQ(gen_.Lines()[1].startCharIdx, 2);
  EXPECT_EQ(gen_.Lines()[2].startCharIdx, 4);
  EXPECT_EQ(gen_.VertexCount(), 5 * 4);
}

TEST_F(TextGeneratorTest, OverflowModeNeverWraps) {
  s_.generationExtents.x = 10;
  s_.horizontalOverflow = HorizontalWrapMode::Overflow;
  ASSERT_TRUE(gen_.Populate("long words here", s_));
  EXPECT_EQ(gen_.LineCount(), 1);
}

TEST_F(TextGeneratorTest, AlignmentPlacesTheInkInTheRectangle) {
  // With the pivot in the middle, the rectangle spans -300 to 300 across and -150 to 150 upwards.
  s_.pivot = {0.5f, 0.5f};
  s_.generationExtents = {600, 300};
  const float width = Step(U'a', U'b') + font_->AdvanceAt(U'b', 40);

  s_.textAnchor = TextAnchor::MiddleCenter;
  ASSERT_TRUE(gen_.Populate("ab", s_));
  EXPECT_NEAR(gen_.Characters()[0].cursorPos.x, -width / 2, 1e-3f);
  EXPECT_NEAR(gen_.Characters()[2].cursorPos.x, width / 2, 1e-3f);
  // A cursor's y is the top of its line, so a single centred line starts half a line height above
  // the origin.
  EXPECT_NEAR(gen_.Characters()[0].cursorPos.y, LineHeight() / 2, 1e-3f);

  s_.textAnchor = TextAnchor::LowerRight;
  ASSERT_TRUE(gen_.Populate("ab", s_));
  EXPECT_NEAR(gen_.Characters()[2].cursorPos.x, 300.0f, 1e-3f);
  // The line's bottom rests on the lower edge at -150, and its top is one line height above that.
  EXPECT_NEAR(gen_.Characters()[0].cursorPos.y, -150.0f + LineHeight(), 1e-3f);

  s_.textAnchor = TextAnchor::UpperLeft;
  ASSERT_TRUE(gen_.Populate("ab", s_));
  EXPECT_NEAR(gen_.Characters()[0].cursorPos.x, -300.0f, 1e-3f);
  EXPECT_NEAR(gen_.Characters()[0].cursorPos.y, 150.0f, 1e-3f);
}

TEST_F(TextGeneratorTest, TruncationDropsTheLinesThatDoNotFit) {
  // One and a half lines: the second line would cross the bottom edge.
  s_.generationExtents.y = LineHeight() * 1.5f;
  ASSERT_TRUE(gen_.Populate("a\nb\nc", s_));
  EXPECT_EQ(gen_.VertexCount(), 4);  // only "a" shows
  // Truncation takes away quads, not cursors: five characters and the end are still counted.
  EXPECT_EQ(gen_.CharacterCount(), 6);
  s_.verticalOverflow = VerticalWrapMode::Overflow;
  ASSERT_TRUE(gen_.Populate("a\nb\nc", s_));
  EXPECT_EQ(gen_.VertexCount(), 12);
}

TEST_F(TextGeneratorTest, ScaleFactorWorksInPixels) {
  ASSERT_TRUE(gen_.Populate("ab\nc", s_));
  const float unscaledEnd = gen_.Characters()[2].cursorPos.x;
  s_.scaleFactor = 0.5f;
  s_.fontSize = 80;  // 80 units at half a pixel per unit: the same 40 pixels
  // 2000x1000 units are the same 1000x500 pixels as before. The cursors come out in pixels too, so
  // they match the unscaled run.
  s_.generationExtents = {2000, 1000};
  ASSERT_TRUE(gen_.Populate("ab\nc", s_));
  EXPECT_NEAR(gen_.Characters()[2].cursorPos.x, unscaledEnd, 1e-3f);
  EXPECT_NEAR(gen_.Characters()[3].cursorPos.y, -LineHeight(), 1e-3f);
}

TEST_F(TextGeneratorTest, EdgeCases) {
  // Empty text still has a line and a cursor, which gives a caret somewhere to stand.
  ASSERT_TRUE(gen_.Populate("", s_));
  EXPECT_EQ(gen_.CharacterCount(), 1);
  EXPECT_EQ(gen_.LineCount(), 1);
  EXPECT_EQ(gen_.VertexCount(), 0);

  ASSERT_TRUE(gen_.Populate("   ", s_));  // spaces advance but draw nothing
  EXPECT_EQ(gen_.VertexCount(), 0);
  EXPECT_NEAR(gen_.Characters()[3].cursorPos.x, 3 * font_->AdvanceAt(U' ', 40), 1e-3f);

  ASSERT_TRUE(gen_.Populate("\xC3\xA9t\xC3\xA9", s_));  // "été": three characters
  EXPECT_EQ(gen_.CharacterCount(), 4);
  EXPECT_EQ(gen_.VertexCount(), 12);

  s_.font = nullptr;
  // A failed Populate also clears the previous result: the count is 0, not even the single cursor
  // of empty text.
  EXPECT_FALSE(gen_.Populate("abc", s_));
  EXPECT_EQ(gen_.CharacterCount(), 0);
}

TEST(DecodeUtf8, ReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xE2\x82\xAC"), U"a\u20AC");
  // The literal is split because a hex escape takes in all the hex digits that follow, and b is
  // one of them.
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFD" "b");
  // A sequence cut short gives one replacement character per byte, not one for the whole.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

}  // namespace

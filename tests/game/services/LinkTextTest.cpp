/*
 * Tests a text component that turns bracketed words into clickable links. Clean strips the
 * brackets and records where they stood; a rebuild lays out the cleaned text, makes a box from
 * each pair of markers and draws the underlines; a click is tested against the boxes and raises
 * OnClickLink with the link's index. The first two tests cover the box and the markup alone. The
 * rest go through `Links`, where text or screen size is set, a frame is run, and `clicks` collects
 * the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "game/services/LinkText.h"
#include "tests/game/support/GameFixture.h"

using TAK::Components::LinkText;

namespace {

// If a new box started at the origin, these two points would give a min.y of 0; the expected 5
// shows that it starts empty instead.
TEST(Bounds2D, ANewBoxHoldsNothingAndGrowsToHoldItsPointsStrictly) {
  LinkText::Bounds2D box;
  EXPECT_FALSE(box.Inside({0.0f, 0.0f}));
  box.AddPoint({10.0f, 5.0f});
  box.AddPoint({-2.0f, 20.0f});
  EXPECT_EQ(box.min, engine::Vector2(-2.0f, 5.0f));
  EXPECT_EQ(box.max, engine::Vector2(10.0f, 20.0f));
  EXPECT_TRUE(box.Inside({0.0f, 6.0f}));
  // One point on each side of the box: the comparison is strict, so the border itself is outside.
  for (const engine::Vector2 edge : {engine::Vector2{-2.0f, 6.0f}, engine::Vector2{10.0f, 6.0f},
                                     engine::Vector2{0.0f, 5.0f}, engine::Vector2{0.0f, 20.0f}}) {
    EXPECT_FALSE(box.Inside(edge)) << edge.x << "," << edge.y;
  }
}

TEST(LinkMarkup, MarkersGoAndTheirPositionsCountCharactersOfTheCleanedText) {
  struct Case {
    std::string authored;
    std::string shown;
    std::vector<int> markers;
  };
  // A marker is the number of shown characters before its bracket. In the first case "Accept " is
  // 7 long, "Terms" ends at 12, " and " leads to 17 and "Privacy" ends at 24. The mark | becomes a
  // line break and still counts as one character, so "this" starts at 5. Counted in UTF-8 bytes,
  // the last case would give 5 and 11. A bracket without a partner leaves an odd number of
  // markers.
  const Case cases[] = {
      {"Accept [Terms] and [Privacy].", "Accept Terms and Privacy.", {7, 12, 17, 24}},
      {"Read|[this] now", "Read\nthis now", {5, 9}},
      {"No links here", "No links here", {}},
      {"[All]", "All", {0, 3}},
      {"Odd [one] and [last", "Odd one and last", {4, 7, 12}},
      {"Für [Ärzte] da", "Für Ärzte da", {4, 9}},  // characters, not bytes
  };
  for (const Case& c : cases) {
    const LinkText::CleanedText cleaned = LinkText::Clean(c.authored);
    EXPECT_EQ(cleaned.text, c.shown) << c.authored;
    EXPECT_EQ(cleaned.markers, c.markers) << c.authored;
  }
}

// An overlay canvas laid out for 1080x1920 (its height always measures 1920), a perspective main
// camera that must play no part, and a label on a window scaled like a shown window.
class Links : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Runtime::SetInputSource(&input);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({10.0f, 2.0f, -5.0f});
    cameraObject->AddComponent<engine::Camera>()->SetIsMainCamera(true);
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    canvas->AddComponent<engine::Canvas>();
    window = engine::GameObject::Create<engine::RectTransform>("window", &canvas->transform());
    dynamic_cast<engine::RectTransform&>(window->transform()).SetSizeDelta({900.0f, 600.0f});
    // The offset and the scale put a point in the wrong place unless it goes through the label's
    // transform.
    window->transform().SetLocalPosition({30.0f, -100.0f, 0.0f});
    window->transform().SetLocalScale({0.9f, 0.9f, 1.0f});
    engine::GameObject* labelObject = engine::GameObject::Create<engine::RectTransform>("text", &window->transform());
    dynamic_cast<engine::RectTransform&>(labelObject->transform()).SetSizeDelta({860.0f, 300.0f});
    label = labelObject->AddComponent<LinkText>();
    label->SetFontSize(46);
    label->SetText("Accept [Terms] and [Privacy].|Thanks!");
    label->OnClickLink.Add(this, &Links::Clicked);
  }
  void TearDown() override {
    // `input` is a member of this fixture, so the runtime must drop its pointer before the fixture
    // is destroyed.
    engine::Runtime::SetInputSource(nullptr);
    engine::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }

  void Clicked(int link) { clicks.push_back(link); }

  // The screen point of the middle of characters [from, to) of the shown text, on their line.
  engine::Vector2 ScreenPointOf(int from, int to) {
    // Lays the text out now, so that the positions match the current text. `to` is one past the
    // last character, and chars[to] is the cursor behind it.
    label->Rebuild();
    const auto& chars = label->CachedTextGenerator().Characters();
    const float ppu = label->PixelsPerUnit();
    const float x = (chars[from].cursorPos.x + chars[to].cursorPos.x) * 0.5f / ppu;
    const float y = chars[from].cursorPos.y / ppu - label->FontSize() * 0.5f;
    const engine::Vector3 screen = label->transform().TransformPoint({x, y, 0.0f});
    return {screen.x, screen.y};
  }
  // Press and release get a frame each, so that the UI sees the pointer go down and then up at one
  // point.
  void ClickAt(engine::Vector2 at) {
    input.Press(at);
    Frames(1);
    input.Release();
    Frames(1);
  }

  engine::testkit::TestInput input;
  engine::GameObject* window = nullptr;
  LinkText* label = nullptr;
  std::vector<int> clicks;
};

TEST_F(Links, TheMarkersNeverShowAndEachLinkGetsOneBox) {
  Frames(1);
  // The generator holds one entry more than the shown text: 33 characters, the line break
  // included, give 34.
  EXPECT_EQ(label->CachedTextGenerator().CharacterCount(), static_cast<int>(std::string("Accept Terms and Privacy.\nThanks!").size()) + 1);
  EXPECT_EQ(label->CachedTextGenerator().LineCount(), 2);
  ASSERT_EQ(label->Bounds().size(), 2u);
  EXPECT_LT(label->Bounds()[0].max.x, label->Bounds()[1].min.x);  // in text order
}

TEST_F(Links, ABoxRunsFromTheLinksCursorToTheNextOneScaledToALongSideOf1920AndTwoLineHeightsDown) {
  for (const int longSide : {960, 1920}) {
    engine::Screen::SetSize(longSide * 9 / 16, longSide);
    Frames(1);
    // Long sides of 960 and 1920 give factors of 2 and 1. The factor applies to the cursor
    // positions but not to the two line heights, which are subtracted unscaled.
    const float e = 1920.0f / static_cast<float>(longSide);
    const auto& chars = label->CachedTextGenerator().Characters();
    ASSERT_EQ(label->Bounds().size(), 2u);
    const LinkText::Bounds2D& terms = label->Bounds()[0];
    EXPECT_FLOAT_EQ(terms.min.x, chars[7].cursorPos.x * e) << longSide;
    EXPECT_FLOAT_EQ(terms.max.x, chars[12].cursorPos.x * e) << longSide;
    EXPECT_FLOAT_EQ(terms.max.y, chars[7].cursorPos.y * e) << longSide;
    EXPECT_FLOAT_EQ(terms.min.y, chars[12].cursorPos.y * e - 2.0f * label->Font()->LineHeight()) << longSide;
  }
}

TEST_F(Links, AClickOnALinkRaisesItsIndexAndOneBesideTheLinksNothing) {
  struct Case {
    int from, to;
    std::vector<int> expected;
  };
  // "Accept Terms and Privacy." : Accept 0-6, Terms 7-12, and 13-16, Privacy 17-24.
  const Case cases[] = {{7, 12, {0}}, {17, 24, {1}}, {0, 6, {}}, {13, 16, {}}, {26, 32, {}}};
  for (const Case& c : cases) {
    clicks.clear();
    ClickAt(ScreenPointOf(c.from, c.to));
    EXPECT_EQ(clicks, c.expected) << "characters " << c.from << " to " << c.to;
  }
}

// The box factor, 1920 over the long side, is 1 at 1080x1920 and 1920 / 2400 = 0.8 at 2400x1920,
// so boxes kept from the first size would not fit the second.
TEST_F(Links, TheBoxesFollowTheScreenSize) {
  engine::Screen::SetSize(1080, 1920);
  Frames(1);
  ClickAt(ScreenPointOf(17, 24));
  EXPECT_EQ(clicks, std::vector<int>{1});
  // A landscape window of the same height: the canvas scale stays, the long side changes.
  engine::Screen::SetSize(2400, 1920);
  Frames(1);
  clicks.clear();
  ClickAt(ScreenPointOf(7, 12));
  EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(Links, TextWithoutPairsHasNoBoxesAndALastMarkerAloneIsIgnored) {
  label->SetText("Nothing to click here");
  Frames(1);
  EXPECT_TRUE(label->Bounds().empty());
  ClickAt(ScreenPointOf(0, 7));
  EXPECT_TRUE(clicks.empty());

  label->SetText("Read [this] and [that");
  Frames(1);
  // Three markers make one pair; the third has no end and gets no box.
  ASSERT_EQ(label->Bounds().size(), 1u);
  ClickAt(ScreenPointOf(5, 9));
  EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(Links, ALineBreakMarkMovesALinkToTheNextLine) {
  label->SetText("Read|[this] now");
  Frames(1);
  ASSERT_EQ(label->CachedTextGenerator().LineCount(), 2);
  const auto& chars = label->CachedTextGenerator().Characters();
  EXPECT_LT(chars[5].cursorPos.y, chars[0].cursorPos.y);
  ClickAt(ScreenPointOf(5, 9));
  EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(Links, EachLinkOnOneLineIsUnderlinedBelowItsBaseline) {
  struct Case {
    std::string text;
    int underlines;
  };
  // A link broken over two lines keeps its words plain.
  for (const Case& c : {Case{"Accept [Terms] and [Privacy].", 2}, Case{"No links", 0}, Case{"[Terms|of Use]", 0}}) {
    SCOPED_TRACE(c.text);
    label->SetText(c.text);
    Frames(1);
    const auto& mesh = label->Mesh().Verts();
    const int glyphVerts = label->CachedTextGenerator().VertexCount();
    // Underlines are appended after the glyphs as quads of four vertices, so link i's quad starts
    // at glyphVerts + 4 * i. The size is asserted because the loop below indexes by it.
    ASSERT_EQ(static_cast<int>(mesh.size()), glyphVerts + 4 * c.underlines);
    const auto& chars = label->CachedTextGenerator().Characters();
    const float ppu = label->PixelsPerUnit();
    const std::vector<int> markers = LinkText::Clean(c.text).markers;
    for (int i = 0; i < c.underlines; ++i) {
      const engine::UIVertex* quad = &mesh[static_cast<size_t>(glyphVerts + 4 * i)];
      const float from = chars[static_cast<size_t>(markers[2 * i])].cursorPos.x / ppu;
      const float to = chars[static_cast<size_t>(markers[2 * i + 1])].cursorPos.x / ppu;
      // The cursor's y is the top of the line; subtracting the ascent at the label's font size of
      // 46 gives the baseline.
      const float baseline = chars[static_cast<size_t>(markers[2 * i])].cursorPos.y / ppu - label->Font()->AscentAt(46.0f);
      EXPECT_NEAR(std::min(quad[0].position.x, quad[1].position.x), from, 1e-3f);
      EXPECT_NEAR(std::max(quad[0].position.x, quad[1].position.x), to, 1e-3f);
      EXPECT_LT(std::max(quad[0].position.y, quad[2].position.y), baseline);
    }
  }
}

TEST_F(Links, WithoutAFontTheLastBoxesStay) {
  Frames(1);
  // A copy, because Bounds() is read again after the frame. The new text has one link, so two
  // remaining boxes show that they were not rebuilt.
  const std::vector<LinkText::Bounds2D> before = label->Bounds();
  label->SetFont(nullptr);
  label->SetText("[Other] text");
  Frames(1);
  ASSERT_EQ(label->Bounds().size(), before.size());
  EXPECT_EQ(label->Bounds()[1].min, before[1].min);
}

}  // namespace

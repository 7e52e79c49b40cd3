/*
 * Checks how canvas units turn into screen pixels, first for the scale factor alone and then for
 * rectangles under a live canvas. The factor tests ask a detached CanvasScaler and need no scene.
 * The layout tests start from a 540x960 screen at half a pixel per unit: anchored positions,
 * offsets and sizes are in units, world corners and positions in pixels. After a screen resize, a
 * reparenting or a parent's change of size, a frame is run before world values are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "UiFixture.h"

using namespace engine;

namespace {

// `match` weighs the two screen-to-reference ratios, 0 for the width and 1 for the height;
// `expected` is in pixels per unit.
struct ScalerCase {
  Vector2 screen;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float expected;
};

class CanvasScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerFactor, FitsTheReferenceResolution) {
  const ScalerCase c = GetParam();
  CanvasScaler scaler;  // reference 1080x1920
  scaler.SetScreenMatchMode(c.mode);
  scaler.SetMatchWidthOrHeight(c.match);
  EXPECT_NEAR(scaler.FactorFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

using M = CanvasScaler::ScreenMatchMode;
// At 2160x1920 the ratios are 2160/1080 = 2 and 1920/1920 = 1: Expand takes the smaller, Shrink
// the larger.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasScalerFactor,
    ::testing::Values(ScalerCase{{540, 960}, M::MatchWidthOrHeight, 0.0f, 0.5f},
                      ScalerCase{{1080, 1920}, M::MatchWidthOrHeight, 0.0f, 1.0f},
                      ScalerCase{{720, 1600}, M::MatchWidthOrHeight, 0.0f, 720.0f / 1080.0f},
                      ScalerCase{{720, 1600}, M::MatchWidthOrHeight, 1.0f, 1600.0f / 1920.0f},
                      // Halfway in log space: the geometric mean of the two ratios.
                      ScalerCase{{2160, 1920}, M::MatchWidthOrHeight, 0.5f, 1.41421356f},
                      ScalerCase{{2160, 1920}, M::Expand, 0.0f, 1.0f},
                      ScalerCase{{2160, 1920}, M::Shrink, 0.0f, 2.0f},
                      // A landscape window keeps the portrait layout whole when matching the height.
                      ScalerCase{{1920, 1080}, M::MatchWidthOrHeight, 1.0f, 0.5625f}));

// The screen size plays no part in this mode: 300x200 is far below the reference, yet the factor
// comes back as set.
TEST(CanvasScaler, ConstantPixelSizeUsesItsOwnFactor) {
  CanvasScaler scaler;
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler.SetScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(scaler.FactorFor({300, 200}), 1.5f);
}

class Layout : public ui_test::UiFixture {};

TEST_F(Layout, OverlayCanvasCoversTheScreenInReferenceUnits) {
  auto* rt = canvas_->rectTransform();
  // Both ratios agree, 540/1080 and 960/1920, so the match weight cannot change this result.
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 0.5f);
  EXPECT_EQ(rt->Size(), (Vector2{1080, 1920}));
  // Corner 0 is the bottom left and corner 2 the top right.
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 540.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 960.0f, 1e-3f);
}

TEST_F(Layout, AnchoredCornerFollowsAResizedScreen) {
  auto& rt = Place(*Child("badge"), {1, 1}, {-20, -40}, {200, 100});
  Vector3 c[4];
  rt.GetWorldCorners(c);
  EXPECT_NEAR(c[2].x, 540.0f - 10.0f, 1e-3f);  // 20 units at 0.5 px per unit
  EXPECT_NEAR(c[2].y, 960.0f - 20.0f, 1e-3f);
  // The left edge lies 20 + 200 = 220 units from the right side, which is 110 pixels.
  EXPECT_NEAR(c[0].x, 540.0f - 110.0f, 1e-3f);

  Screen::SetSize(1080, 2400);  // scale 1, taller screen
  Frames(1);
  EXPECT_EQ(rt.AnchoredPosition(), (Vector2{-20, -40}));
  rt.GetWorldCorners(c);
  EXPECT_NEAR(c[2].x, 1080.0f - 20.0f, 1e-3f);
  EXPECT_NEAR(c[2].y, 2400.0f - 40.0f, 1e-3f);
}

TEST_F(Layout, StretchedChildKeepsItsMargins) {
  auto& rt = static_cast<RectTransform&>(Child("panel")->transform());
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  // The margins add up per axis: 10 + 30 across and 20 + 40 upwards.
  EXPECT_EQ(rt.Size(), (Vector2{1080 - 40, 1920 - 60}));
  EXPECT_EQ(rt.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt.OffsetMax(), (Vector2{-30, -40}));
  Screen::SetSize(720, 1600);  // scale 2/3 from the width: the canvas grows taller
  Frames(1);
  EXPECT_NEAR(rt.Size().x, 1080.0f - 40.0f, 1e-3f);
  // 1600 pixels at 2/3 of a pixel per unit make a canvas 2400 units tall.
  EXPECT_NEAR(rt.Size().y, 2400.0f - 60.0f, 1e-3f);
  Vector3 c[4];
  rt.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 10.0f * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(c[2].y, 1600.0f - 40.0f * 2.0f / 3.0f, 1e-3f);
}

TEST_F(Layout, PivotAndAnchorChangesKeepTheAnchoredPosition) {
  auto& rt = Place(*Child("box"), {0, 0}, {100, 100}, {50, 50});
  // The anchored position is held, so the box itself shifts: its pivot is now its top-right
  // corner, and the local rectangle starts at -50.
  rt.SetPivot({1, 1});
  EXPECT_EQ(rt.AnchoredPosition(), (Vector2{100, 100}));
  EXPECT_EQ(rt.GetRect(), (Rect{-50, -50, 50, 50}));
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_EQ(rt.AnchoredPosition(), (Vector2{100, 100}));
  EXPECT_NEAR(rt.Position().x, 270.0f + 50.0f, 1e-3f);  // centre of the screen plus 100 units
}

TEST_F(Layout, MovingThroughTheTransformSticks) {
  auto& rt = Place(*Child("coin"), {0, 0}, {0, 0}, {40, 40});
  rt.SetPosition({300, 400, 0});
  // Two frames show that a layout does not put the old anchored position back.
  Frames(2);
  EXPECT_NEAR(rt.Position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(rt.Position().y, 400.0f, 1e-3f);
  EXPECT_NEAR(rt.AnchoredPosition().x, 600.0f, 1e-3f);  // 300 px is 600 units from the left edge
}

TEST_F(Layout, ReparentingKeepsTheWorldPosition) {
  auto& a = Place(*Child("a"), {0, 0}, {100, 100}, {200, 200});
  auto& b = Place(*Child("b"), {1, 1}, {-100, -100}, {40, 40});
  const Vector3 before = b.Position();
  b.SetParent(&a);
  Frames(1);
  EXPECT_NEAR(b.Position().x, before.x, 1e-3f);
  EXPECT_NEAR(b.Position().y, before.y, 1e-3f);
  // The pivot of `a` is its bottom-left corner, so 200 more units push its right edge out by 100
  // pixels.
  a.SetSizeDelta({400, 400});  // b is anchored at a's top-right corner and moves with it
  Frames(1);
  EXPECT_NEAR(b.Position().x, before.x + 100.0f, 1e-3f);
}

}  // namespace

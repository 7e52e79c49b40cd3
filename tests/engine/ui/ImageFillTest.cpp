/*
 * Measures the meshes an image builds for its fill settings, comparing the box around the vertices
 * and the summed triangle area with values worked out by hand. The fixture makes one filled image;
 * each test changes its settings and asks for Mesh() again, with no frame run in between. Straight
 * fills are checked by their box, radial ones by box and area together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Starts inside out, so the first vertex sets all four sides and an empty mesh leaves xMin above
// xMax. The order of the fields matters: the RadialCase rows list their bounds as xMin, yMin,
// xMax, yMax.
struct Bounds {
  float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
};

Bounds BoundsOf(const VertexHelper& vh) {
  Bounds b;
  for (const UIVertex& v : vh.Verts()) {
    b.xMin = std::min(b.xMin, v.position.x), b.xMax = std::max(b.xMax, v.position.x);
    b.yMin = std::min(b.yMin, v.position.y), b.yMax = std::max(b.yMax, v.position.y);
  }
  return b;
}

// Adds half the cross product of two edges of each triangle: (0, 0), (100, 0), (100, -50) gives
// 5000 / 2 = 2500. Taking the absolute value makes winding irrelevant, and triangles that overlap
// count twice, so an overlap shows as too much area.
float AreaOf(const VertexHelper& vh) {
  float area = 0.0f;
  const auto& v = vh.Verts();
  const auto& idx = vh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// A 200x100 image centred on its pivot: its rect is x -100..100, y -50..50.
class ImageFill : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* o = Child("bar");
    Place(*o, {0.5f, 0.5f}, {0, 0}, {200, 100});
    image_ = o->AddComponent<Image>();
    // The fill amount only matters for this type; a Simple image ignores it.
    image_->SetType(Image::Type::Filled);
  }
  Image* image_ = nullptr;
};

// A quarter of the width of 200 is 50 units, measured from the left edge at -100 or back from the
// right edge at 100.
TEST_F(ImageFill, HorizontalFillGrowsFromItsOrigin) {
  image_->SetFillMethod(Image::FillMethod::Horizontal);
  image_->SetFillAmount(0.25f);
  Bounds b = BoundsOf(image_->Mesh());
  EXPECT_FLOAT_EQ(b.xMin, -100.0f);
  EXPECT_FLOAT_EQ(b.xMax, -50.0f);
  EXPECT_FLOAT_EQ(b.yMin, -50.0f);
  EXPECT_FLOAT_EQ(b.yMax, 50.0f);

  image_->SetFillOrigin(1);  // from the right
  b = BoundsOf(image_->Mesh());
  EXPECT_FLOAT_EQ(b.xMin, 50.0f);
  EXPECT_FLOAT_EQ(b.xMax, 100.0f);
}

TEST_F(ImageFill, VerticalFillGrowsFromItsOrigin) {
  image_->SetFillMethod(Image::FillMethod::Vertical);
  image_->SetFillAmount(0.5f);
  Bounds b = BoundsOf(image_->Mesh());
  EXPECT_FLOAT_EQ(b.yMin, -50.0f);
  EXPECT_FLOAT_EQ(b.yMax, 0.0f);
  image_->SetFillOrigin(1);  // from the top
  b = BoundsOf(image_->Mesh());
  EXPECT_FLOAT_EQ(b.yMin, 0.0f);
  EXPECT_FLOAT_EQ(b.yMax, 50.0f);
}

struct RadialCase {
  float amount;
  // In the rows below 0 is the bottom, 1 the right and 2 the top.
  int origin;
  bool clockwise;
  float area;  // of 200x100 = 20000
  Bounds bounds;
};

class RadialFill : public ImageFill, public ::testing::WithParamInterface<RadialCase> {};

// Neither measure is enough alone. The two half turns from the top have equal areas and differ
// only in their boxes, while the eighth of a turn from the right has the same box as a quarter
// turn and differs only in area.
TEST_P(RadialFill, CoversTheSweptPartOfTheRectangle) {
  const RadialCase c = GetParam();
  image_->SetFillMethod(Image::FillMethod::Radial360);
  image_->SetFillOrigin(c.origin);
  image_->SetFillClockwise(c.clockwise);
  image_->SetFillAmount(c.amount);
  const VertexHelper& mesh = image_->Mesh();
  EXPECT_NEAR(AreaOf(mesh), c.area, 1.0f);
  const Bounds b = BoundsOf(mesh);
  EXPECT_NEAR(b.xMin, c.bounds.xMin, 1e-3f);
  EXPECT_NEAR(b.xMax, c.bounds.xMax, 1e-3f);
  EXPECT_NEAR(b.yMin, c.bounds.yMin, 1e-3f);
  EXPECT_NEAR(b.yMax, c.bounds.yMax, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, RadialFill,
    ::testing::Values(
        // Half a turn clockwise from the top covers the right half.
        RadialCase{0.5f, 2, true, 10000.0f, {0, -50, 100, 50}},
        // Counter-clockwise from the top: the left half.
        RadialCase{0.5f, 2, false, 10000.0f, {-100, -50, 0, 50}},
        // A quarter clockwise from the bottom: the lower-left quarter.
        RadialCase{0.25f, 0, true, 5000.0f, {-100, -50, 0, 0}},
        // 45 degrees clockwise from the right passes the bottom-right corner and ends on the
        // bottom edge at (50, -50): 2500 + 1250.
        RadialCase{0.125f, 1, true, 3750.0f, {0, -50, 100, 0}},
        RadialCase{1.0f, 3, true, 20000.0f, {-100, -50, 100, 50}}));

// The amount is clamped when set, so FillAmount() reads back 1 after 3 and 0 after -1. Zero gives
// a mesh with no vertices at all, not one of flat triangles.
TEST_F(ImageFill, AmountIsClampedAndZeroDrawsNothing) {
  image_->SetFillMethod(Image::FillMethod::Radial360);
  image_->SetFillAmount(0.0f);
  EXPECT_EQ(image_->Mesh().CurrentVertCount(), 0);
  image_->SetFillAmount(3.0f);
  EXPECT_FLOAT_EQ(image_->FillAmount(), 1.0f);
  EXPECT_NEAR(AreaOf(image_->Mesh()), 20000.0f, 1.0f);
  image_->SetFillAmount(-1.0f);
  EXPECT_FLOAT_EQ(image_->FillAmount(), 0.0f);
}

TEST_F(ImageFill, SimpleImageIgnoresTheAmountAndFollowsItsSize) {
  image_->SetType(Image::Type::Simple);
  image_->SetFillAmount(0.1f);
  EXPECT_NEAR(AreaOf(image_->Mesh()), 20000.0f, 1e-2f);
  // The new size must show in the very next Mesh() call: 100 * 100 = 10000.
  static_cast<RectTransform&>(image_->transform()).SetSizeDelta({100, 100});
  EXPECT_NEAR(AreaOf(image_->Mesh()), 10000.0f, 1e-2f);
}

}  // namespace

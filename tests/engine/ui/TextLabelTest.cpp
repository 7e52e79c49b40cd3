/*
 * Checks the mesh a Text component builds on a canvas drawn at half a pixel per unit. Reading
 * Mesh() straight after a setter already shows the change, with no frame run between. The
 * generator behind it lays the text out in pixels, and the mesh holds the same vertices in canvas
 * units.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextLabel : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* o = Child("label");
    Place(*o, {0.5f, 0.5f}, {0, 0}, {600, 200});
    text_ = o->AddComponent<Text>();
    text_->SetFontSize(60);
  }
  Text* text_ = nullptr;
};

TEST_F(TextLabel, GeneratesInPixelsAndMeshesInCanvasUnits) {
  text_->SetText("Hi|");
  const VertexHelper& mesh = text_->Mesh();
  const TextGenerator& gen = text_->CachedTextGenerator();
  ASSERT_EQ(mesh.CurrentVertCount(), gen.VertexCount());
  ASSERT_GT(mesh.CurrentVertCount(), 0);
  // The canvas draws half a pixel per unit: 60 units of font are 30 pixels.
  EXPECT_NEAR(gen.Lines()[0].height, Font::Default()->LineHeightAt(30), 1e-3f);
  for (int i = 0; i < mesh.CurrentVertCount(); ++i) {
    // One pixel is 1 / 0.5 = 2 units, so a vertex at 15 pixels lies at 30 units.
    EXPECT_NEAR(mesh.Verts()[i].position.x, gen.Verts()[i].position.x * 2.0f, 1e-3f);
    EXPECT_NEAR(mesh.Verts()[i].position.y, gen.Verts()[i].position.y * 2.0f, 1e-3f);
  }
  // Each glyph is a quad of four vertices, drawn as two triangles with six indices.
  EXPECT_EQ(mesh.CurrentIndexCount(), mesh.CurrentVertCount() / 4 * 6);
}

TEST_F(TextLabel, RebuildsOnChangeButNotForAColour) {
  text_->SetText("one");
  const int before = text_->Mesh().CurrentVertCount();
  text_->SetText("three");
  EXPECT_GT(text_->Mesh().CurrentVertCount(), before);
  const float x = text_->Mesh().Verts()[0].position.x;
  text_->SetAlignment(TextAnchor::UpperRight);
  // Right alignment moves the first glyph across the 600-unit rectangle.
  EXPECT_GT(text_->Mesh().Verts()[0].position.x, x);
  text_->SetColor(Color::red());
  EXPECT_EQ(text_->Mesh().Verts()[0].color, Color::white());  // colour is applied when drawing
}

TEST_F(TextLabel, WithoutAFontTheMeshIsEmpty) {
  text_->SetText("abc");
  EXPECT_GT(text_->Mesh().CurrentVertCount(), 0);
  text_->SetFont(nullptr);
  EXPECT_EQ(text_->Mesh().CurrentVertCount(), 0);
}

}  // namespace

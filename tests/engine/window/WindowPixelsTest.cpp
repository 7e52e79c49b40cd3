/*
 * Draws frames holding canvas images, text and an immediate-mode label, then reads single pixels
 * back to check colour and place. A test builds its objects first, calls Draw, and only then
 * samples, since the checks look at the last frame drawn. Canvas positions count up from the
 * bottom left in units of half a pixel, while samples count down from the top left, so canvas
 * (540, 1500) is pixel (270, 960 - 750 = 210).
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/TempDir.h"
#include "support/WindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using window_test::Near;
using window_test::Pixel;

namespace {

class WindowPixels : public window_test::WindowFixture {
 protected:
  // A child of the canvas placed by its centre, in canvas units (1080x1920, half a pixel each).
  template <class T>
  T* Add(const std::string& name, Vector2 centre, Vector2 size) {
    // The canvas's transform is dereferenced as the parent, so MakeCanvas has to run before the
    // first Add.
    GameObject* o = GameObject::Create<RectTransform>(name, &canvas_->transform());
    auto& rt = static_cast<RectTransform&>(o->transform());
    // With both anchors on the same corner, the size delta is the whole size and the position
    // counts from that corner.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return o->AddComponent<T>();
  }
  void MakeCanvas() {
    GameObject* o = GameObject::Create<RectTransform>("Canvas");
    canvas_ = o->AddComponent<Canvas>();
    o->AddComponent<CanvasScaler>();
  }
  Canvas* canvas_ = nullptr;
};

class GuiLabel : public Behaviour {
 public:
  void OnGUI() override {
    GUIStyle style;
    style.fontSize = 40;
    style.textColor = Color(1, 1, 0);
    // The rectangle is in window pixels from the top left; both tests scan exactly this area, x 20
    // to 519 and y 880 to 939.
    GUI::Label({20, 880, 500, 60}, "######", style);
  }
};

TEST_F(WindowPixels, TheGuiPassMadeByItsFirstCallDrawsWhatOneMadeAheadDraws) {
  std::vector<uint8_t> frames[2];
  for (bool ahead : {true, false}) {
    // Each round starts from a reset runtime, so a GuiSystem made ahead in the first cannot serve
    // the second.
    engine::Runtime::Reset();
    ASSERT_TRUE(engine::Runtime::GetSystem<Renderer>().Ready());
    if (ahead) engine::Runtime::GetSystem<GuiSystem>();
    RenderSettings::SetSkyGradient(Color(0, 0, 0.5f), Color(0, 0, 0.5f), Color(0, 0, 0.5f));
    GameObject::Create("gui")->AddComponent<GuiLabel>();
    Draw();
    EXPECT_TRUE(engine::Runtime::TryGetSystem<GuiSystem>());
    frames[ahead ? 0 : 1] = pixels_;
  }
  // The loop ends with the round that made nothing ahead, so these samples come from the frame
  // whose first GUI call made the system.
  int yellow = 0;
  for (int y = 880; y < 940; ++y)
    for (int x = 20; x < 520; ++x) yellow += Near(At(x, y), {255, 255, 0}, 40);
  EXPECT_GT(yellow, 300) << "the label, in the frame of the first call";
  EXPECT_TRUE(frames[0] == frames[1]);
}

TEST_F(WindowPixels, UiShowsItsColoursWhereItsObjectsAre) {
  RenderSettings::SetSkyGradient(Color(0, 0, 0.5f), Color(0, 0, 0.5f), Color(0, 0, 0.5f));
  MakeCanvas();
  Add<Image>("red", {540, 1500}, {400, 200})->SetColor(Color(1, 0, 0));
  auto* pill = Add<Image>("pill", {540, 900}, {400, 200});
  pill->SetColor(Color(0, 1, 0));
  pill->SetShape(Image::Shape::Pill);
  auto* bar = Add<Image>("bar", {540, 400}, {800, 100});
  bar->SetColor(Color(1, 1, 1));
  bar->SetType(Image::Type::Filled);
  // The bar covers pixels 70 to 470, so half filled it ends at 270: x = 200 is white and x = 340
  // is sky.
  bar->SetFillAmount(0.5f);
  auto* label = Add<Text>("label", {540, 1800}, {1000, 200});
  label->SetText("SKYSWING");
  label->SetFontSize(150);
  label->SetAlignment(TextAnchor::MiddleCenter);
  GameObject::Create("gui")->AddComponent<GuiLabel>();
  Draw();

  // All three gradient colours are equal, so the sky is flat and one value fits everywhere: 0.5 *
  // 255 = 127.5, rounded to 128.
  const Pixel sky{0, 0, 128};
  EXPECT_TRUE(Near(At(270, 210), (Pixel{255, 0, 0}))) << At(270, 210);   // red box centre
  EXPECT_TRUE(Near(At(180, 210), (Pixel{255, 0, 0}))) << At(180, 210);
  EXPECT_TRUE(Near(At(270, 480), (Pixel{0, 255, 0}))) << At(270, 480);   // pill centre
  EXPECT_TRUE(Near(At(172, 432), sky)) << At(172, 432);                  // outside its rounded end
  EXPECT_TRUE(Near(At(200, 760), (Pixel{255, 255, 255}))) << At(200, 760);  // filled half of the bar
  EXPECT_TRUE(Near(At(340, 760), sky)) << At(340, 760);                  // empty half
  EXPECT_TRUE(Near(At(20, 20), sky)) << At(20, 20);
  int white = 0, yellow = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 60; x < 480; ++x) white += Near(At(x, y), {255, 255, 255}, 40);
  for (int y = 880; y < 940; ++y)
    for (int x = 20; x < 520; ++x) yellow += Near(At(x, y), {255, 255, 0}, 40);
  EXPECT_GT(white, 500) << "the title's glyphs";
  EXPECT_GT(yellow, 300) << "the GUI label";

  const testing_support::TempDir dir;
  const std::string path = (dir / "window_pixels.png").string();
  std::string error;
  ASSERT_TRUE(SaveScreenshot(path, error)) << error;
  std::ifstream png(path, std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  // A PNG's first byte is not a letter; the name follows in bytes 1 to 3. The zeroed array makes
  // an unreadable file fail here.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace

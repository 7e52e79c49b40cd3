#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/window/Window.h"
#include "game/boot/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

// The transition screen drawn in a real window; skipped where no display can be opened.
class ScreenPixels : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content::RegisterAll();
    std::string error;
    window_ = engine::Window::Open({}, error);
    if (!window_) GTEST_SKIP() << "no display: " << error;
    ASSERT_TRUE(engine::Runtime::GetSystem<engine::Renderer>().Ready());
  }
  void TearDown() override {
    EngineFixture::TearDown();
    window_.reset();
    engine::Screen::SetSize(540, 960);
  }
  void Draw() {
    Frames(1);
    pixels_ = engine::ReadFramebuffer(engine::Screen::Width(), engine::Screen::Height());
    window_->Present();
  }
  // r, g, b of a pixel, from the top-left corner.
  std::vector<int> At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * engine::Screen::Width() + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  static bool Near(const std::vector<int>& got, int r, int g, int b, int tolerance = 6) {
    return std::abs(got[0] - r) <= tolerance && std::abs(got[1] - g) <= tolerance && std::abs(got[2] - b) <= tolerance;
  }

  std::unique_ptr<engine::Window> window_;
  std::vector<uint8_t> pixels_;
};

TEST_F(ScreenPixels, CoveredItShowsTheSkyColourAndTheWhiteProductName) {
  engine::GameObject* screen =
      engine::Instantiate(engine::Resources::LoadTemplate(TAK::Main::SceneLoaderManager::SceneLoader::kScreenTemplatePath));
  ASSERT_NE(screen, nullptr);
  Draw();
  // Corners and edges: the game's sky (0.29, 0.56, 0.93).
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{537, 2}, std::pair{2, 957}, std::pair{537, 957}, std::pair{270, 100}}) {
    EXPECT_TRUE(Near(At(x, y), 74, 143, 237)) << x << "," << y;
  }
  // The title across the middle has white letter pixels.
  int white = 0;
  for (int x = 60; x < 480; ++x) {
    for (int y = 440; y < 520; ++y) white += Near(At(x, y), 255, 255, 255, 20);
  }
  EXPECT_GT(white, 200);

  // Hidden, the screen leaves nothing of its colour.
  screen->GetComponent<engine::Animator>()->Play("Hide");
  Frames(30);
  Draw();
  EXPECT_FALSE(Near(At(270, 100), 74, 143, 237));
}

}  // namespace

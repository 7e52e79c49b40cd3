#include <gtest/gtest.h>

#include <utility>

#include "content/ContentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/boot/SceneLoader.h"
#include "support/WindowFixture.h"

namespace {

using window_test::Near;
using window_test::Pixel;

// The transition screen drawn in a real window; skipped where no display can be opened.
class ScreenPixels : public window_test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    content::RegisterAll();
  }
};

TEST_F(ScreenPixels, CoveredItShowsTheSkyColourAndTheWhiteProductName) {
  engine::GameObject* screen =
      engine::Instantiate(engine::Resources::LoadTemplate(TAK::Main::SceneLoaderManager::SceneLoader::kScreenTemplatePath));
  ASSERT_NE(screen, nullptr);
  Draw();
  // Corners and edges: the game's sky (0.29, 0.56, 0.93).
  const Pixel sky{74, 143, 237};
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{537, 2}, std::pair{2, 957}, std::pair{537, 957}, std::pair{270, 100}}) {
    EXPECT_TRUE(Near(At(x, y), sky, 6)) << x << "," << y << " " << At(x, y);
  }
  // The title across the middle has white letter pixels.
  int white = 0;
  for (int x = 60; x < 480; ++x) {
    for (int y = 440; y < 520; ++y) white += Near(At(x, y), {255, 255, 255}, 20);
  }
  EXPECT_GT(white, 200);

  // Hidden, the screen leaves nothing of its colour.
  screen->GetComponent<engine::Animator>()->Play("Hide");
  Frames(30);
  Draw();
  EXPECT_FALSE(Near(At(270, 100), sky, 6));
}

}  // namespace

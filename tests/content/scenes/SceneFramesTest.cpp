/*
 * Checks how the boot scene and the level scenes are put together right after loading, before a
 * frame is run by the tests themselves. Both kinds must have a marked overlay canvas with the
 * window loader on top; the boot scene adds a loader wired to its logo animation, while the levels
 * have a camera and a light and must not contain a loader. The logo test reads the timing from the
 * animation's data instead of playing it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/LevelScene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "game/boot/EditorLoader.h"
#include "game/boot/Loader.h"
#include "game/boot/WindowLoader.h"
#include "game/core/AnimStopAction.h"
#include "game/core/CanvasIdentifier.h"
#include "tests/game/support/GameFixture.h"

namespace {

class SceneFrames : public game_testing::GameFixture {
 protected:
  // The scene's canvas marked for the debug panel, with the window set on top of everything on it.
  void ExpectCanvasWithWindowsOnTop() const {
    // A failed assertion in this helper leaves only the helper, so the calling test goes on with
    // its remaining checks.
    auto* marker = engine::FindObjectOfType<TAK::Common::CanvasIdentifier>();
    ASSERT_NE(marker, nullptr);
    engine::GameObject& canvas = marker->gameObject();
    ASSERT_NE(canvas.GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(canvas.GetComponent<engine::Canvas>()->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
    ASSERT_GT(canvas.ChildCount(), 0);
    // Later children are drawn over earlier ones, so being on top means being the last child.
    EXPECT_NE(canvas.Child(canvas.ChildCount() - 1)->GetComponent<TAK::WindowLoader>(), nullptr);
  }
};

TEST_F(SceneFrames, TheBootSceneWiresItsLoaderToTheLogoAndTheWindows) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loader"));
  auto* loader = engine::FindObjectOfType<TAK::Loader::Loader>();
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(loader->animatorLoader);
  ASSERT_TRUE(loader->animStopAction);
  ASSERT_TRUE(loader->windowLoader);
  // The addresses are compared, so both components must sit on the very same object, not on two
  // alike.
  EXPECT_EQ(&loader->animStopAction->gameObject(), &loader->animatorLoader->gameObject());
  ExpectCanvasWithWindowsOnTop();
  EXPECT_EQ(engine::FindObjectOfType<EditorLoader>(), nullptr);
}

TEST_F(SceneFrames, TheLogoPlaysAboutTwoSecondsWithItsFirstActionMidwayAndItsEndAtTheEnd) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loader"));
  auto* loader = engine::FindObjectOfType<TAK::Loader::Loader>();
  const auto& controller = loader->animatorLoader->Controller();
  ASSERT_NE(controller, nullptr);
  const int index = controller->StateIndex("LogoVunaShow");
  ASSERT_GE(index, 0);
  EXPECT_NE(controller->DefaultState(), index);  // it waits for the loader
  const engine::AnimatorState& state = controller->States()[static_cast<size_t>(index)];
  EXPECT_FALSE(state.loop);
  EXPECT_GE(state.duration, 1.8f);
  EXPECT_LE(state.duration, 2.5f);
  float action1 = -1.0f, complete = -1.0f;
  for (const engine::AnimationEvent& e : state.events) {
    if (e.function == "Action1") action1 = e.time;
    if (e.function == "CompleteAnim") complete = e.time;
  }
  // For a duration of 2 seconds the first action must fall between 0.8 and 1.2. An event that is
  // missing leaves -1 behind and fails here or on the next line.
  EXPECT_NEAR(action1, state.duration * 0.5f, state.duration * 0.1f);
  EXPECT_FLOAT_EQ(complete, state.duration);
}

TEST_F(SceneFrames, EveryLevelSceneIsAFrameWithCameraLightAndWindowsButNoLoader) {
  for (int level = 1; level <= content::kLevelSceneCount; ++level) {
    const std::string name = content::LevelSceneName(level);
    SCOPED_TRACE(name);
    EXPECT_EQ(name, "Level " + std::to_string(level));
    ASSERT_TRUE(engine::SceneManager::LoadScene(name));
    EXPECT_NE(engine::Camera::Main(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<engine::Light>(), nullptr);
    ExpectCanvasWithWindowsOnTop();
    EXPECT_EQ(engine::FindObjectOfType<EditorLoader>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<TAK::Loader::Loader>(), nullptr);
  }
  // One past the last level must be unknown, so a scene added without raising the count is
  // noticed.
  EXPECT_FALSE(engine::SceneManager::HasScene(content::LevelSceneName(content::kLevelSceneCount + 1)));
}

}  // namespace

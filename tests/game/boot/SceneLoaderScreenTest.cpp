/*
 * Runs whole transitions with the screen that the game content registers, so its own clips report
 * their ends and no test does it by hand. The inherited announced list records which phase was
 * raised and with what name, while times records when. Tests step frames until enough
 * announcements have come, then compare the moments, the animator state and the background's alpha
 * with the lengths of the clips and pauses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/SceneLoaderObject.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::SceneLoaderManager::SceneLoader;

namespace {

// Transitions with the game's own screen and its animations.
class Screen : public game_testing::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    content::RegisterAll();  // the real "TAK/SceneLoaderPrefab" instead of the test one
    engine::SceneManager::LoadScene("Loader");
    StartHub();
    ListenToLoader();
    // Stamp listens to all four events, so times[0] is started, times[1] loaded, times[2] before
    // the animation and times[3] finished.
    Loader().OnSceneLoadStarted().Add(this, &Screen::Stamp);
    Loader().OnSceneLoaded().Add(this, &Screen::Stamp);
    Loader().OnSceneBeforeAnimation().Add(this, &Screen::Stamp);
    Loader().OnSceneAnimationFinished().Add(this, &Screen::Stamp);
  }
  std::vector<float> times;  // game time of each announcement
  void Stamp(const std::string&) { times.push_back(engine::Time::Now()); }

  // Needs a screen instance to exist, since it is dereferenced unchecked. The result is null when
  // the screen has no child named "Background".
  engine::Image* Background() {
    engine::Transform* t = Loader().ScreenInstance()->transform().Find("Background");
    return t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
  }
};

TEST_F(Screen, TheTemplateCoversTheWholeScreenWithTheProductName) {
  Loader().InstantiateScreen();
  engine::GameObject* screen = Loader().ScreenInstance().Get();
  ASSERT_NE(screen, nullptr);
  auto* canvas = screen->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
  ASSERT_NE(screen->GetComponentInChildren<SceneLoaderObject>(), nullptr);
  ASSERT_NE(Background(), nullptr);
  Frames(1);
  engine::Vector3 corners[4];
  Background()->rectTransform().GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so checking (0, 0) and (540, 960) is enough to pin
  // the whole rectangle to the screen.
  EXPECT_NEAR(corners[0].x, 0.0f, 0.5f);
  EXPECT_NEAR(corners[0].y, 0.0f, 0.5f);
  EXPECT_NEAR(corners[2].x, 540.0f, 0.5f);
  EXPECT_NEAR(corners[2].y, 960.0f, 0.5f);
  EXPECT_TRUE(Background()->RaycastTarget());  // the game below gets no clicks
  auto* title = screen->GetComponentInChildren<engine::Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), engine::Application::ProductName());
  EXPECT_FLOAT_EQ(Background()->Color().a, 1.0f);  // made covering, as "ShowStatic"
}

TEST_F(Screen, ATransitionTakesShowPausesAndHideInGameTime) {
  const float t0 = engine::Time::Now();
  Loader().LoadScene("Level 1");
  engine::Animator* animator = Loader().ScreenInstance()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  // One frame is about 0.017 s of a 0.35 s clip, roughly a twentieth, so the background must still
  // be almost clear.
  EXPECT_LT(Background()->Color().a, 0.2f);
  // A full transition takes about 0.35 + 0.1 + 0.1 + 0.35 = 0.9 s. The cap of 240 frames, 4 s,
  // only keeps a stuck transition from looping forever.
  for (int i = 0; i < 240 && times.size() < 4; ++i) Frames(1);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_EQ(announced, (std::vector<std::string>{"started:Level 1", "loaded:Level 1", "before:Level 1",
                                                 "finished:Level 1"}));
  const float frame = 1.0f / 60.0f;
  // Activation no sooner than "Show" (0.35 s) and the pause (0.1 s).
  EXPECT_GE(times[1] - t0, 0.45f - 1e-4f);
  // Clip end, pause and activation can each be noticed only on a frame, hence up to three frames
  // of slack: 0.45 + 0.05 = 0.5 s.
  EXPECT_LE(times[1] - t0, 0.45f + 3 * frame);
  EXPECT_NEAR(times[2] - times[1], 0.1f, 1.5f * frame);
  // "Hide" starts inside a frame whose animation step already counts for it.
  EXPECT_GE(times[3] - times[2], 0.35f - frame - 1e-4f);
  EXPECT_LE(times[3] - times[2], 0.35f + 2 * frame);
  // The screen is removed after "finished" is announced, so a frame passes before its absence is
  // checked.
  Frames(1);
  EXPECT_FALSE(Loader().ScreenInstance());
  EXPECT_EQ(ActiveSceneName(), "Level 1");
}

TEST_F(Screen, TheScreenStaysFullyCoveringWhileTheSceneChanges) {
  Loader().LoadScene("Level 1");
  engine::Ref<engine::GameObject> screen = Loader().ScreenInstance();
  engine::Animator* animator = screen->GetComponent<engine::Animator>();
  for (int i = 0; i < 120 && announced.size() < 2; ++i) Frames(1);
  // The second announcement is the moment the scene has changed, which is when a gap in the cover
  // would be seen.
  ASSERT_EQ(announced.size(), 2u);  // loaded
  EXPECT_EQ(animator->CurrentStateName(), "ShowStatic");
  EXPECT_FLOAT_EQ(Background()->Color().a, 1.0f);
  for (int i = 0; i < 120 && announced.size() < 3; ++i) Frames(1);
  // Ten frames are about 0.17 s, near the middle of the 0.35 s "Hide", so the state still holds
  // while the alpha has already left 1.
  Frames(10);
  EXPECT_EQ(animator->CurrentStateName(), "Hide");
  EXPECT_LT(Background()->Color().a, 1.0f);
}

TEST_F(Screen, TimeScaleZeroHoldsTheTransition) {
  Loader().LoadScene("Level 1");
  // The scale drops to zero after LoadScene has announced "started". The 120 frames that follow
  // add no game time, so neither the clip nor the pause may move on.
  engine::Time::SetTimeScale(0.0f);
  Frames(120);
  EXPECT_EQ(announced, std::vector<std::string>{"started:Level 1"});
  engine::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 240 && announced.size() < 4; ++i) Frames(1);
  EXPECT_EQ(announced.size(), 4u);
}

TEST_F(Screen, AScreenMadeWithoutALoadPlaysShowStaticAndHidesAtEndLoading) {
  Loader().InstantiateScreen();
  engine::Animator* animator = Loader().ScreenInstance()->GetComponent<engine::Animator>();
  // No load drives this screen, so the test puts it into the covered state itself before calling
  // EndLoading.
  animator->Play("ShowStatic");
  Frames(30);
  EXPECT_TRUE(announced.empty());
  EXPECT_FLOAT_EQ(Background()->Color().a, 1.0f);
  Loader().EndLoading();
  for (int i = 0; i < 120 && announced.size() < 2; ++i) Frames(1);
  // There was no load to name, so both phases carry an empty scene name, and neither "started" nor
  // "loaded" is raised.
  EXPECT_EQ(announced, (std::vector<std::string>{"before:", "finished:"}));
  EXPECT_EQ(ActiveSceneName(), "Loader");
  Frames(1);
  EXPECT_FALSE(Loader().ScreenInstance());
}

}  // namespace

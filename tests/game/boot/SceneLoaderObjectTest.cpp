/*
 * Drives the transition screen's behaviour without a scene loader. The fixture instantiates the
 * screen template, finds the SceneLoaderObject inside it and lets one frame pass so that it
 * subscribes to its relay. Tests then pass a counting callback to Show or Hide and call
 * CompleteAnim by hand, and they read the animator's state name to see which pose the screen is
 * left in.
 */
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/SceneLoaderObject.h"
#include "game/core/AnimStopAction.h"
#include "tests/game/support/GameFixture.h"

using TAK::Common::AnimStopAction;

namespace {

// The game's transition screen on its own, its animation ends reported by hand through the relay
// before the clips would report them.
class ScreenBehaviour : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterAll();
    root = engine::Instantiate(
        engine::Resources::LoadTemplate(TAK::Main::SceneLoaderManager::SceneLoader::kScreenTemplatePath));
    ASSERT_NE(root, nullptr);
    screen = root->GetComponentInChildren<SceneLoaderObject>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->animator);
    ASSERT_TRUE(screen->animStopAction);
    Frames(1);  // the screen's first frame: it listens to the relay from here on
  }
  void End() { screen->animStopAction->CompleteAnim(); }
  const std::string& State() const { return screen->animator->CurrentStateName(); }

  engine::GameObject* root = nullptr;
  SceneLoaderObject* screen = nullptr;
  int calls = 0;
};

TEST_F(ScreenBehaviour, ShowCompletesOnceThenHoldsTheScreenCovered) {
  screen->Show([this] { ++calls; });
  Frames(1);
  EXPECT_EQ(State(), "Show");
  End();
  EXPECT_EQ(calls, 1);
  Frames(1);
  EXPECT_EQ(State(), "ShowStatic");
  End();  // an end with nothing pending
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreenBehaviour, ShowWithoutCallbackStillHoldsTheScreenCovered) {
  screen->Show(nullptr);
  Frames(1);
  End();
  Frames(1);
  EXPECT_EQ(State(), "ShowStatic");
}

TEST_F(ScreenBehaviour, HideCompletesOnceAndStaysHidden) {
  screen->Hide([this] { ++calls; });
  Frames(1);
  EXPECT_EQ(State(), "Hide");
  End();
  End();
  EXPECT_EQ(calls, 1);
  Frames(1);
  EXPECT_EQ(State(), "Hide");
}

TEST_F(ScreenBehaviour, TheLatestRequestIsTheOneCompleted) {
  int shown = 0;
  screen->Show([&] { ++shown; });
  // Hide takes the place of the pending Show before any end is reported, so the single End below
  // must run the Hide callback alone.
  screen->Hide([this] { ++calls; });
  End();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreenBehaviour, ADestroyedScreenLeavesARelayThatOutlivesIt) {
  auto* relay = engine::GameObject::Create("relay elsewhere")->AddComponent<AnimStopAction>();
  auto* other = engine::GameObject::Create("other screen")->AddComponent<SceneLoaderObject>();
  // The relay sits on an object of its own so that it outlives the screen. It is assigned before
  // the first frame because that is when the screen subscribes.
  other->animStopAction = relay;
  Frames(1);
  // Without proof that the screen did subscribe, the zero count further down would show nothing.
  ASSERT_EQ(relay->OnAnimComplete.Count(), 1u);
  other->Show([this] { ++calls; });
  engine::Destroy(&other->gameObject());
  Frames(1);
  EXPECT_EQ(relay->OnAnimComplete.Count(), 0u);
  relay->CompleteAnim();
  EXPECT_EQ(calls, 0);
}

}  // namespace

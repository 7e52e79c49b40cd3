/*
 * Checks the scene loader's transition step by step with the fixture's screen, whose "Show" and
 * "Hide" end when a test says so. LoadScene announces "started" and covers the screen; after the
 * reported end and a pause the scene activates and "loaded" follows. A second pause leads to
 * "before" and the uncovering, and the next reported end to "finished". The inherited announced
 * list collects these phases with their scene names, and most tests compare it with the expected
 * sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/SceneLoaderObject.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::SceneLoaderManager::SceneLoader;

namespace {

class Transition : public game_testing::HubFixture {
 protected:
  // The "Loader" scene is loaded before ListenToLoader, so its own load is not in the announced
  // list and tests start with an empty one.
  void SetUp() override {
    HubFixture::SetUp();
    engine::SceneManager::LoadScene("Loader");
    StartHub();
    ListenToLoader();
  }
};

TEST_F(Transition, RaisesEachPhaseOnceInOrderWithTheNamesGiven) {
  Loader().LoadScene("Level 1");
  CompleteTransition();
  // Extra frames after the end give a phase raised twice the time to show up in the list.
  Frames(30);
  EXPECT_EQ(announced, (std::vector<std::string>{"started:Level 1", "loaded:Level 1", "before:Level 1",
                                                 "finished:Level 1"}));
}

TEST_F(Transition, TheNewSceneActivatesOnlyAfterShowHasEndedAndAPause) {
  Loader().LoadScene("Level 1");
  ASSERT_TRUE(Loader().ScreenInstance());
  Frames(60);  // however long "Show" takes, the scene waits for it
  EXPECT_EQ(ActiveSceneName(), "Loader");
  EndScreenAnimation();
  // The pause is counted from the end of "Show", not from the request, so the clock is read only
  // after the 60 frames of waiting.
  const float shownAt = engine::Time::Now();
  while (ActiveSceneName() == "Loader" && engine::Time::Now() < shownAt + 1.0f) Frames(1);
  EXPECT_EQ(ActiveSceneName(), "Level 1");
  EXPECT_GE(engine::Time::Now() - shownAt, SceneLoader::MINIMAL_LOADING_DURATION - 1e-4f);
  // The pause can end only on a frame and activation may need one more, so up to two frames are
  // allowed on top of it.
  EXPECT_LE(engine::Time::Now() - shownAt, SceneLoader::MINIMAL_LOADING_DURATION + 2.0f / 60.0f);
  EXPECT_EQ(announced.back(), "loaded:Level 1");
}

TEST_F(Transition, TheScreenStartsToHideAPauseAfterTheSceneLoaded) {
  Loader().LoadScene("Level 1");
  Frames(1);
  EndScreenAnimation();
  // Two announcements mean "started" and "loaded"; the cap of 60 frames keeps a load that never
  // comes from hanging the test.
  for (int i = 0; i < 60 && announced.size() < 2; ++i) Frames(1);
  ASSERT_EQ(announced.size(), 2u);
  const float loadedAt = engine::Time::Now();
  while (announced.size() < 3 && engine::Time::Now() < loadedAt + 1.0f) Frames(1);
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_NEAR(engine::Time::Now() - loadedAt, SceneLoader::MINIMAL_LOADING_DURATION, 1.5f / 60.0f);
  Frames(30);  // "Hide" still running: not finished, screen still up
  EXPECT_EQ(announced.size(), 3u);
  EXPECT_TRUE(Loader().ScreenInstance());
  EndScreenAnimation();
  EXPECT_EQ(announced.back(), "finished:Level 1");
}

TEST_F(Transition, TheScreenSurvivesTheLoadAndIsGoneAfterwards) {
  Loader().LoadScene("Level 1");
  // This handle is kept across the load and turns false once the object is destroyed, which the
  // check after the transition relies on.
  engine::Ref<engine::GameObject> screen = Loader().ScreenInstance();
  ASSERT_TRUE(screen);
  // The screen must not belong to the scene being left, or it would go away with that scene in the
  // middle of the transition.
  EXPECT_EQ(screen->GetScene(), &engine::Runtime::PersistentScene());
  EXPECT_EQ(Loader().LoadingSceneName(), "Level 1");
  CompleteTransition();
  EXPECT_FALSE(screen);
  EXPECT_FALSE(Loader().ScreenInstance());
  EXPECT_EQ(Loader().LoadingSceneName(), "");
  EXPECT_EQ(engine::GameObject::Find("Level 1 marker") != nullptr, true);
}

TEST_F(Transition, PreviousSceneNameIsTheSceneActiveWhenTheLoadWasAsked) {
  EXPECT_EQ(Loader().PreviousSceneName(), "");
  Loader().LoadScene("Level 1");
  EXPECT_EQ(Loader().PreviousSceneName(), "Loader");
  CompleteTransition();
  // The name is taken when the load is requested and is not touched by the end of the transition,
  // so it stays "Loader" even with "Level 1" active.
  EXPECT_EQ(Loader().PreviousSceneName(), "Loader");
  Loader().LoadScene("Level 2");
  CompleteTransition();
  EXPECT_EQ(Loader().PreviousSceneName(), "Level 1");
}

TEST_F(Transition, ALoadWhileATransitionRunsIsIgnoredWithAWarning) {
  Loader().LoadScene("Level 1");
  engine::Ref<engine::GameObject> screen = Loader().ScreenInstance();
  Frames(2);
  // The request is refused at two different points: here while the screen is still covering, and
  // again below after the scene has loaded but before the uncovering.
  Loader().LoadScene("Level 2");  // covering
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Level 2"));
  EXPECT_EQ(Loader().ScreenInstance(), screen);
  EndScreenAnimation();
  for (int i = 0; i < 60 && announced.size() < 2; ++i) Frames(1);
  ASSERT_EQ(announced.size(), 2u);
  Loader().LoadScene("Level 2");  // loaded, about to uncover
  // "Show" has already ended and the scene is active, so only the second half of the transition is
  // left to complete.
  CompleteTransitionFromHide();
  EXPECT_EQ(ActiveSceneName(), "Level 1");
  EXPECT_EQ(announced, (std::vector<std::string>{"started:Level 1", "loaded:Level 1", "before:Level 1",
                                                 "finished:Level 1"}));
  // Waiting on shows that the refused requests were dropped and not queued for later.
  Frames(30);
  EXPECT_EQ(ActiveSceneName(), "Level 1");
  EXPECT_EQ(Loader().PreviousSceneName(), "Loader");
}

TEST_F(Transition, ASceneNotInTheBuildIsAnErrorAndStartsNoTransition) {
  Loader().LoadScene("Level 99");
  EXPECT_TRUE(Logged(engine::LogType::Error, "Level 99"));
  EXPECT_FALSE(Loader().ScreenInstance());
  EXPECT_TRUE(announced.empty());
  Frames(30);
  EXPECT_EQ(ActiveSceneName(), "Loader");
  EXPECT_TRUE(announced.empty());
  // The loader is still free for the next request.
  Loader().LoadScene("Level 1");
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Level 1");
}

// The handler asks for a new load from inside the "finished" announcement of the old one, so the
// loader must already be free at that moment and must not clear the new request while it tidies
// up.
TEST_F(Transition, AFinishedHandlerMayStartTheNextTransition) {
  struct Chain {
    bool done = false;
    void Next(const std::string&) {
      // The second transition raises the same event; without this flag the handler would ask for
      // "Level 2" again at its end.
      if (done) return;
      done = true;
      SceneLoader::Instance()->LoadScene("Level 2");
    }
  } chain;
  Loader().OnSceneAnimationFinished().Add(&chain, &Chain::Next);
  Loader().LoadScene("Level 1");
  CompleteTransition();
  ASSERT_TRUE(Loader().ScreenInstance());
  EXPECT_EQ(Loader().LoadingSceneName(), "Level 2");
  Frames(2);
  EXPECT_TRUE(Loader().ScreenInstance());  // the new screen is not taken down with the old one
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Level 2");
  // The loader holds the address of a local object, so the handler has to be removed before the
  // test returns.
  Loader().OnSceneAnimationFinished().Remove(&chain, &Chain::Next);
}

TEST_F(Transition, AScreenShownWithoutALoadHidesWithAnEmptyName) {
  Loader().InstantiateScreen();
  engine::Ref<engine::GameObject> screen = Loader().ScreenInstance();
  ASSERT_TRUE(screen);
  Loader().EndLoading();
  // "before:" is expected with no frame in between, so EndLoading raises it at once and does not
  // wait for the pause used after a load.
  EXPECT_EQ(announced, std::vector<std::string>{"before:"});
  Frames(5);
  EndScreenAnimation();
  EXPECT_EQ(announced, (std::vector<std::string>{"before:", "finished:"}));
  Frames(1);
  EXPECT_FALSE(screen);
  EXPECT_EQ(ActiveSceneName(), "Loader");
}

TEST_F(Transition, EndLoadingWithNothingToUncoverDoesNothing) {
  Loader().EndLoading();
  Frames(5);
  EXPECT_TRUE(announced.empty());
}

// The load goes straight to the SceneManager. The loader still reports it as loaded, but no screen
// phases surround it.
TEST_F(Transition, ASceneLoadedBehindTheLoadersBackIsOnlyAnnounced) {
  engine::SceneManager::LoadScene("Level 2");
  Frames(30);
  EXPECT_EQ(announced, std::vector<std::string>{"loaded:Level 2"});
}

TEST_F(Transition, AnAnimationEndWithNothingPendingDoesNothing) {
  Loader().LoadScene("Level 1");
  Frames(1);
  EndScreenAnimation();  // "Show" ends: the pending call runs
  EndScreenAnimation();  // "ShowStatic" has no end to wait for
  // Three frames are 0.05 s, half of the 0.1 s pause, so an activation seen here would come from
  // the second end and not from the pause running out.
  Frames(3);
  EXPECT_EQ(ActiveSceneName(), "Loader");  // activation still waits its pause
  CompleteTransitionFromHide();
  EXPECT_EQ(announced, (std::vector<std::string>{"started:Level 1", "loaded:Level 1", "before:Level 1",
                                                 "finished:Level 1"}));
}

TEST_F(Transition, ATemplateWithoutScreenBehaviourStillCompletesTheLoad) {
  // This replaces the fixture's template under the same path with an object that has no
  // SceneLoaderObject on it.
  engine::Resources::RegisterTemplate(SceneLoader::kScreenTemplatePath, [] { return engine::GameObject::Create("Bare"); });
  Loader().LoadScene("Level 1");
  // With no behaviour there are no animation ends to wait for. The 0.5 s covers both pauses of 0.1
  // s, and the test reports no end by hand.
  Frames(30);
  EXPECT_TRUE(Logged(engine::LogType::Error, "SceneLoaderObject"));
  EXPECT_EQ(ActiveSceneName(), "Level 1");
  EXPECT_EQ(announced.back(), "finished:Level 1");
  EXPECT_FALSE(Loader().ScreenInstance());
}

}  // namespace

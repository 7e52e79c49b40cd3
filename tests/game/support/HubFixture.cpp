#include "tests/game/support/HubFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/boot/SceneLoaderObject.h"

namespace game_testing {

using TAK::Main::Core::GameCore;
using TAK::Main::SceneLoaderManager::SceneLoader;

void HubFixture::SetUp() {
  GameFixture::SetUp();
  for (const char* name : {"Loader", "Level 1", "Level 2"}) {
    // The name is copied into the lambda because the scene is built later, when the loop variable
    // is gone.
    engine::SceneManager::RegisterScene(name, [n = std::string(name)] { engine::GameObject::Create(n + " marker"); });
  }
  engine::Resources::RegisterTemplate(SceneLoader::kScreenTemplatePath, [] {
    engine::GameObject* root = engine::GameObject::Create("TestTransitionScreen");
    auto* relay = root->AddComponent<TAK::Common::AnimStopAction>();
    // The loader object and the test share this one relay, which is how ending an animation from
    // the test reaches the loader.
    root->AddComponent<SceneLoaderObject>()->animStopAction = relay;
    return root;
  });
  engine::Runtime::SetInputSource(&input);
}

void HubFixture::TearDown() {
  // The engine holds a plain pointer to the fixture's input member, so it is cleared before the
  // engine and the fixture go.
  engine::Runtime::SetInputSource(nullptr);
  GameFixture::TearDown();
}

GameCore& HubFixture::StartHub() {
  GameCore::Create();
  EXPECT_NE(GameCore::Instance(), nullptr);
  Frames(1);
  return *GameCore::Instance();
}

SceneLoader& HubFixture::Loader() {
  auto* loader = dynamic_cast<SceneLoader*>(SceneLoader::Instance());
  EXPECT_NE(loader, nullptr);
  return *loader;
}

TAK::Common::AnimStopAction& HubFixture::ScreenRelay() {
  const engine::Ref<engine::GameObject>& screen = Loader().ScreenInstance();
  EXPECT_TRUE(screen) << "no transition screen is up";
  auto* relay = screen ? screen->GetComponentInChildren<TAK::Common::AnimStopAction>(true) : nullptr;
  EXPECT_NE(relay, nullptr);
  return *relay;
}

void HubFixture::CompleteTransition(int showFrames, int hideFrames) {
  Frames(showFrames);
  EndScreenAnimation();
  CompleteTransitionFromHide(hideFrames);
}

void HubFixture::CompleteTransitionFromHide(int hideFrames) {
  SceneLoader& loader = Loader();
  const TAK::Main::SceneLoaderManager::OnLoadSceneDelegate hiding(this, &HubFixture::HideStarted);
  // A test may run several transitions; the check keeps the handlers from being added again on the
  // second. They must be in place before the frames below, or the start of hiding would be missed.
  if (!loader.OnSceneBeforeAnimation().Contains(hiding)) {
    loader.OnSceneBeforeAnimation().Add(hiding);
    loader.OnSceneAnimationFinished().Add(this, &HubFixture::HideEnded);
  }
  // Activation, then the pause before the screen hides.
  for (int i = 0; i < 120 && !hiding_; ++i) Frames(1);
  // Waits at most 120 frames, so a stuck loader fails here instead of hanging. The assertion
  // leaves only this function; the calling test goes on.
  ASSERT_TRUE(hiding_) << "the screen never started to hide";
  Frames(hideFrames);
  EndScreenAnimation();
  Frames(1);
}

std::string HubFixture::ActiveSceneName() const { return engine::SceneManager::GetActiveScene().Name(); }

void HubFixture::ListenToLoader() {
  // Handlers hear only what comes after they are added, so this belongs before LoadScene if
  // "started" is to be recorded.
  SceneLoader& loader = Loader();
  loader.OnSceneLoadStarted().Add(this, &HubFixture::OnLoadStarted);
  loader.OnSceneLoaded().Add(this, &HubFixture::OnLoaded);
  loader.OnSceneBeforeAnimation().Add(this, &HubFixture::OnBeforeAnimation);
  loader.OnSceneAnimationFinished().Add(this, &HubFixture::OnAnimationFinished);
}

}  // namespace game_testing

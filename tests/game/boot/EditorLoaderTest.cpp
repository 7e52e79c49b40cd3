/*
 * Starts a level scene directly, without the boot scene, and follows what then happens to the hub,
 * the level's components and the covering screen. The fixture registers a one-object "Level 3"
 * whose component records whether progress was there at its first frame. The hub must already run
 * before the scene loader can be listened to, so the tests step one frame first. The last two
 * tests cover the refused scene names and the execution order that the first one depends on.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/LevelScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/boot/EditorLoader.h"
#include "game/boot/Loader.h"
#include "game/boot/SceneLoader.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "tests/game/support/GameFixture.h"

using TAK::Main::Core::GameCore;
using TAK::Main::SceneLoaderManager::SceneLoader;

namespace {

// A level component that reads the player's progress on its first frame.
class ProgressReader : public engine::Behaviour {
 public:
  void Start() override { sawProgress = TAK::Game::Player() != nullptr; }
  bool sawProgress = false;
};

class DirectStart : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::SceneManager::RegisterScene("Level 3", [] {
      engine::GameObject::Create("level component")->AddComponent<ProgressReader>();
    });
  }
  // Dereferences the cast unchecked, so it is called only once a frame has run and the hub is
  // known to exist.
  SceneLoader& Loader() const { return *dynamic_cast<SceneLoader*>(SceneLoader::Instance()); }
  void ListenForTheUncovering() { Loader().OnSceneAnimationFinished().Add(this, &DirectStart::Announced); }
  void Announced(const std::string& name) { finished.push_back(name); }
  std::vector<std::string> finished;
};

TEST_F(DirectStart, TheLevelPlaysAtOnceWithItsComponentsAndTheScreenGoesAfterHalfASecond) {
  ASSERT_TRUE(content::LoadLevelSceneDirectly("Level 3"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Level 3");
  ASSERT_NE(engine::FindObjectOfType<EditorLoader>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<TAK::Loader::Loader>(), nullptr);
  Frames(1);
  ASSERT_NE(GameCore::Instance(), nullptr);
  // The hub's first frame came before the level's: its component saw the player's progress.
  EXPECT_TRUE(engine::FindObjectOfType<ProgressReader>()->sawProgress);
  ListenForTheUncovering();

  // Covering at once, without "Show".
  ASSERT_TRUE(Loader().ScreenInstance());
  auto* animator = Loader().ScreenInstance()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentStateName(), "ShowStatic");
  // With the frame already run this is about 0.47 s, just short of the half second; the next 0.1 s
  // crosses it.
  Seconds(0.45f);
  EXPECT_EQ(animator->CurrentStateName(), "ShowStatic");
  Seconds(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Hide");
  Seconds(0.5f);
  EXPECT_FALSE(Loader().ScreenInstance());
  // Comparing the whole vector also shows that the uncovering was announced exactly once, with an
  // empty scene name.
  EXPECT_EQ(finished, std::vector<std::string>{""});
  // No start-up states: the same game goes on and no level is chosen.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Level 3");
  EXPECT_FALSE(Logged(engine::LogType::Log, "Loader is ready!"));
}

TEST_F(DirectStart, OnlyLevelScenesCanBeStartedSo) {
  // "Level 0" and "Level 7" lie just outside the six levels, and "level 1" differs only in case.
  for (const char* name : {"Loader", "Level 0", "Level 7", "level 1", ""}) {
    EXPECT_FALSE(content::LoadLevelSceneDirectly(name)) << name;
  }
  EXPECT_EQ(engine::FindObjectOfType<EditorLoader>(), nullptr);
}

TEST_F(DirectStart, TheHubAndTheEditorLoaderGoFirst) {
  EditorLoader editor;
  // Equal to the hub's order and below a plain component's, which is why ProgressReader finds the
  // player in its Start.
  EXPECT_EQ(editor.ExecutionOrder(), GameCore::kExecutionOrder);
  EXPECT_LT(GameCore::kExecutionOrder, ProgressReader().ExecutionOrder());
}

}  // namespace

#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/StaticVariables.h"
#include "support/EngineFixture.h"

namespace {

class ContentAfterReset : public testing_support::EngineFixture {};

// A reset empties the scene and template registries with the rest of the world; the content
// registers again and the game starts as at the first time.
TEST_F(ContentAfterReset, RegistersAgainAndTheLoaderSceneLoads) {
  const std::string& loader = TAK::Main::Core::StaticVariables::Loader;
  content::RegisterAll();
  ASSERT_TRUE(engine::SceneManager::HasScene(loader));
  engine::Runtime::Reset();
  EXPECT_FALSE(engine::SceneManager::HasScene(loader));
  EXPECT_FALSE(engine::Resources::LoadTemplate("GameCore"));
  content::RegisterAll();
  EXPECT_TRUE(engine::Resources::LoadTemplate("GameCore"));
  ASSERT_TRUE(engine::SceneManager::LoadScene(loader));
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), loader);
  EXPECT_FALSE(engine::Runtime::Failure());
}

}  // namespace

/*
 * Runs the game's start frame by frame, from the boot scene through consent, the loader's states
 * and the ready step to the request for a level. The fixture replaces the levels with marker
 * scenes and records component ticks, scene requests and opened addresses, which the tests compare
 * by frame number or by time. Anything stored, such as an earlier consent or saved progress, is
 * written before StartBoot, since the start reads it. After a restart the loader pointer has to be
 * looked up again, because the old one belonged to the unloaded scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestInput.h"
#include "game/boot/Loader.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/WindowLoader.h"
#include "game/core/AnimStopAction.h"
#include "game/core/GameCore.h"
#include "game/services/BackButton.h"
#include "game/services/GDPRWindow.h"
#include "game/services/GlobalSettings.h"
#include "game/services/Network.h"
#include "game/boot/SystemWindow.h"
#include "platform/events/AttributionTracker.h"
#include "tests/game/support/GameFixture.h"

using TAK::Loader::Loader;
using TAK::Loader::StateLoader;
using TAK::Main::Core::GameCore;
using TAK::Main::SceneLoaderManager::SceneLoader;

namespace {

TEST(StartUpStates, EachStateLeadsToTheNextAndCompletedStays) {
  // Preload is not part of the chain: it goes straight to Completed. Completed leads to itself, so
  // asking for a further step changes nothing.
  const std::vector<std::pair<StateLoader, StateLoader>> steps = {
      {StateLoader::GDPR, StateLoader::ObtainServerData},
      {StateLoader::ObtainServerData, StateLoader::Migrations},
      {StateLoader::Migrations, StateLoader::LoadDataComponents},
      {StateLoader::LoadDataComponents, StateLoader::Completed},
      {StateLoader::Completed, StateLoader::Completed},
      {StateLoader::Preload, StateLoader::Completed},
  };
  for (const auto& [from, to] : steps) EXPECT_EQ(Loader::GetNextState(from), to) << static_cast<int>(from);
}

TEST(StartUpStates, TheStoredLevelPicksTheSceneInACycleOfSix) {
  // The remainder has to be made non-negative before 1 is added. For -1, C++ gives -1 % 6 = -1,
  // which would mean scene 0; wrapped it is 5, so scene 6. Level 12 leaves 0, so scene 1.
  const std::vector<std::pair<int, int>> cases = {{0, 1}, {5, 6}, {6, 1}, {12, 1}, {17, 6}, {-1, 6}, {-6, 1}, {-7, 6}};
  for (const auto& [level, scene] : cases) EXPECT_EQ(Loader::LevelSceneNumber(level, 6), scene) << level;
}

// The game's boot scene (logo, windows, loader) and hub, with marker scenes for the levels.
class Boot : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (int level = 1; level <= 6; ++level) {
      const std::string name = "Level " + std::to_string(level);
      // The name is captured by value because the function runs long after this loop has ended.
      engine::SceneManager::RegisterScene(name, [name] { engine::GameObject::Create(name + " marker"); });
    }
    engine::Runtime::SetInputSource(&input);
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // The runtime was given the address of a member of this fixture, so it is cleared before the
    // fixture goes away.
    engine::Runtime::SetInputSource(nullptr);
    GameFixture::TearDown();
  }

  // The loader exists as soon as the scene is loaded, but the hub is used only after a frame has
  // run. A failed assertion here leaves this helper, not the test that called it.
  void StartBoot() {
    engine::SceneManager::LoadScene("Loader");
    loader = engine::FindObjectOfType<Loader>();
    ASSERT_NE(loader, nullptr);
    Frames(1);  // the hub's first frame
    GameCore::Instance()->OnUpdateEachTime.Add(this, &Boot::OnTick);
    SceneLoader::Instance()->OnSceneLoadStarted().Add(this, &Boot::OnLoadStarted);
  }
  // Frames until `done` holds, at most `seconds` of them.
  bool FramesUntil(const std::function<bool()>& done, float seconds = 10.0f) {
    // The condition is checked before each frame, so one that already holds costs no frame. The
    // default of 10 s allows 600 frames, and the final check below counts what the last of them
    // did.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frames(1);
    return done();
  }

  std::vector<std::string> AttributionEvents() const {
    std::vector<std::string> events;
    // The file is read afresh on each call, one JSON object a line. A missing file gives an empty
    // list, an object without "event" gives an empty string, and a malformed line throws.
    std::ifstream in(data_.Path() / platform::AttributionTracker::kFileName);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).value("event", ""));
    return events;
  }
  std::string StoredConsent() const { return OpenStoreFile().GetString("gdpr"); }
  TAK::WindowLoader& Windows() const { return *loader->windowLoader; }
  bool ConsentWindowOpen() const { return Windows().gdprWindow->gameObject().ActiveSelf(); }

  // Keeps the frame number rather than the time, so a test can ask for an exact frame.
  void OnTick(float) { ticks.push_back(engine::Time::FrameCount()); }
  void OnLoadStarted(const std::string& name) {
    requested.push_back(name);
    // Overwritten by each request, so it holds the game time of the latest one.
    requestedAt = engine::Time::Now();
  }

  engine::testkit::TestInput input;
  Loader* loader = nullptr;
  std::vector<int64_t> ticks;
  std::vector<std::string> requested;
  float requestedAt = -1.0f;
  std::vector<std::string> opened;
};

TEST_F(Boot, AFirstLaunchReportsTheInstallStoresTheFlagAndWaitsForConsent) {
  StartBoot();
  EXPECT_EQ(loader->stateLoader, StateLoader::Preload);
  ASSERT_TRUE(FramesUntil([&] { return ConsentWindowOpen(); }));
  // Bookkeeping first, then the window.
  EXPECT_EQ(AttributionEvents(), std::vector<std::string>{"App_install"});
  EXPECT_EQ(StoredConsent(), R"({"Applied":false,"FirstLaunched":false})");
  EXPECT_EQ(loader->stateLoader, StateLoader::GDPR);
  EXPECT_TRUE(loader->IsExecuteStateLoader);

  // No time-out: the start waits as long as the window is open.
  Seconds(20.0f);
  EXPECT_EQ(loader->stateLoader, StateLoader::GDPR);
  // No tick means that the data components have not been loaded while consent is open.
  EXPECT_TRUE(ticks.empty());
  EXPECT_TRUE(requested.empty());

  input.Click("gdprWindow/submitButton");
  ASSERT_TRUE(FramesUntil([&] { return !requested.empty(); }));
  EXPECT_EQ(StoredConsent(), R"({"Applied":true,"FirstLaunched":false})");
  EXPECT_EQ(requested, std::vector<std::string>{"Level 1"});
  EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"App_install", "App_launched"}));
  EXPECT_TRUE(Logged(engine::LogType::Log, "Loader is ready!"));
}

TEST_F(Boot, WithConsentTheStatesFollowOneAFrameFromTheLogosEnd) {
  AgreedBefore();
  StartBoot();
  bool logoEnded = false;
  int64_t logoEndFrame = -1;
  std::vector<StateLoader> afterFrame;
  int64_t readyFrame = -1;
  float readyAt = -1.0f;
  auto logoEnd = [&] { logoEnded = true; };
  loader->animStopAction->OnAnimComplete.Add(engine::Delegate<>::Keyed(this, logoEnd));
  for (int i = 0; i < 600 && requested.empty(); ++i) {
    Frames(1);
    // Read after the frame has run, so this is the number of the very frame in which the logo
    // ended.
    if (logoEnded && logoEndFrame < 0) logoEndFrame = engine::Time::FrameCount();
    if (logoEndFrame >= 0 && afterFrame.size() < 5) afterFrame.push_back(loader->stateLoader);
    if (readyFrame < 0 && Logged(engine::LogType::Log, "Loader is ready!")) {
      readyFrame = engine::Time::FrameCount();
      readyAt = engine::Time::Now();
      EXPECT_EQ(AttributionEvents(), std::vector<std::string>{"App_launched"});  // in that same frame
    }
  }
  ASSERT_GE(logoEndFrame, 0);
  EXPECT_NEAR(static_cast<float>(logoEndFrame) / 60.0f, 2.0f, 0.3f);  // the logo lasts about 2 s
  EXPECT_FALSE(ConsentWindowOpen());
  // The consent state ends in the logo's last frame; then one state a frame.
  EXPECT_EQ(afterFrame, (std::vector<StateLoader>{StateLoader::ObtainServerData, StateLoader::Migrations,
                                                  StateLoader::LoadDataComponents, StateLoader::Completed,
                                                  StateLoader::Completed}));
  // The components load once, in the frame after Migrations; ready one frame later.
  ASSERT_FALSE(ticks.empty());
  // If the logo ends in frame 120, the samples show Migrations after 121, LoadDataComponents after
  // 122 and Completed after 123. The components tick in 123, as that state runs, and the ready
  // step follows in 124.
  EXPECT_EQ(ticks.front(), logoEndFrame + 3);
  EXPECT_EQ(readyFrame, logoEndFrame + 4);
  EXPECT_FALSE(loader->IsExecuteStateLoader);
  EXPECT_FALSE(loader->IsEndStateLoader);
  // The level is asked for 1.5 s of game time after the ready step.
  ASSERT_EQ(requested, std::vector<std::string>{"Level 1"});
  // The tolerance is 0.025 s, one and a half frames, as the request can only fall on a frame.
  EXPECT_NEAR(requestedAt - readyAt, 1.5f, 1.5f / 60.0f);
  EXPECT_EQ(AttributionEvents(), std::vector<std::string>{"App_launched"});
  EXPECT_EQ(GameCore::Instance()->BackButton()->EscapeActions.size(), 1u);
}

TEST_F(Boot, GameTimeStretchesTheWaitBeforeTheLevel) {
  AgreedBefore();
  StartBoot();
  ASSERT_TRUE(FramesUntil([&] { return Logged(engine::LogType::Log, "Loader is ready!"); }));
  // Slowed only after the ready step, so the logo and the states keep their usual length. At half
  // speed 1.5 s of game time takes 3 s of real time.
  engine::Time::SetTimeScale(0.5f);
  const float readyAtReal = engine::Time::UnscaledNow();
  ASSERT_TRUE(FramesUntil([&] { return !requested.empty(); }));
  EXPECT_NEAR(engine::Time::UnscaledNow() - readyAtReal, 3.0f, 3.0f / 60.0f);
}

class BootStoredLevel : public Boot, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(BootStoredLevel, OpensTheSceneOfTheSavedProgress) {
  AgreedBefore();
  Stored("player", R"({"Level":)" + std::to_string(GetParam().first) + R"(,"Currency":0,"Keys":0,"TutorialStart":true})");
  StartBoot();
  ASSERT_TRUE(FramesUntil([&] { return !requested.empty(); }));
  EXPECT_EQ(requested, std::vector<std::string>{GetParam().second});
  // A negative level still opens a scene, but leaves a warning; the other levels must not.
  EXPECT_EQ(Logged(engine::LogType::Warning, "negative"), GetParam().first < 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BootStoredLevel,
                         ::testing::Values(std::pair{0, "Level 1"}, std::pair{12, "Level 1"}, std::pair{17, "Level 6"},
                                           std::pair{-1, "Level 6"}));

TEST_F(Boot, ANewerServerVersionBeforeTheReadyStepStopsAtTheUpdateWindow) {
  AgreedBefore();
  StartBoot();
  // Completed is visible one frame before the ready step runs, and the response has to arrive in
  // that gap.
  ASSERT_TRUE(FramesUntil([&] { return loader->stateLoader == StateLoader::Completed; }));
  GameCore::Instance()->Network()->ReceivedResponse(R"({"version":"99.0.0","eventName":""})");
  // Far longer than the 1.5 s wait, so a level request still pending would have shown by now.
  Seconds(5.0f);
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Loader");
  EXPECT_TRUE(Windows().hardUpdateWindow->gameObject().ActiveSelf());
  // The quit action comes with the level request, so an empty list shows that the start stopped
  // before it.
  EXPECT_TRUE(GameCore::Instance()->BackButton()->EscapeActions.empty());
  // Its button opens the store page, as often as it is pressed; the window stays.
  input.Click("hardUpdateWindow/button");
  Frames(2);
  input.Click("hardUpdateWindow/button");
  Frames(2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], TAK::Main::Config::GlobalSettings::Instance().GetStoreURL());
  // Back at its starting scale, the window is still fully shown after both presses.
  EXPECT_NEAR(Windows().hardUpdateWindow->transform().LocalScale().x, Windows().StartLocalScale().x, 1e-4f);
}

TEST_F(Boot, ARestartRunsTheWholeStartAgainWithoutASecondInstall) {
  StartBoot();
  ASSERT_TRUE(FramesUntil([&] { return ConsentWindowOpen(); }));
  input.Click("gdprWindow/submitButton");
  ASSERT_TRUE(FramesUntil([&] { return engine::SceneManager::GetActiveScene().Name() == "Level 1"; }));
  Seconds(1.0f);  // the transition uncovers the level
  GameCore::Instance()->RestartGame(false);
  ASSERT_TRUE(FramesUntil([&] { return engine::SceneManager::GetActiveScene().Name() == "Loader"; }));
  loader = engine::FindObjectOfType<Loader>();
  ASSERT_NE(loader, nullptr);
  // Drops the first start's requests and the restart's own request for "Loader", so the wait below
  // ends only at the new start's level. The listener added in StartBoot still works, as the scene
  // loader outlives the scene change.
  requested.clear();
  ASSERT_TRUE(FramesUntil([&] { return !requested.empty(); }));
  EXPECT_EQ(requested, std::vector<std::string>{"Level 1"});
  EXPECT_FALSE(ConsentWindowOpen());
  EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"App_install", "App_launched", "App_launched"}));
}

// A debug reset in the last moments of the wait before the level: the old loader's level request
// must not run during the restart's transition (it would put the quit action back on the emptied
// escape list and ask for a level while the boot scene loads).
TEST_F(Boot, ARestartDuringTheWaitBeforeTheLevelCancelsTheOldLoadersRequest) {
  AgreedBefore();
  StartBoot();
  ASSERT_TRUE(FramesUntil([&] { return Logged(engine::LogType::Log, "Loader is ready!"); }));
  // Leaves 0.3 s of the old wait, so the old request would fall due while the restart is under
  // way.
  Seconds(Loader::kLevelRequestDelay - 0.3f);
  ASSERT_TRUE(requested.empty());
  GameCore::Instance()->RestartGame(true);
  auto* scenes = dynamic_cast<SceneLoader*>(SceneLoader::Instance());
  ASSERT_NE(scenes, nullptr);
  // Waits for the boot scene to finish loading, not just to be asked for, so the lookup below
  // finds the new loader.
  ASSERT_TRUE(FramesUntil([&] { return !requested.empty() && scenes->LoadingSceneName().empty(); }));
  loader = engine::FindObjectOfType<Loader>();
  ASSERT_NE(loader, nullptr);
  // The restart deleted the save and the earlier consent with it, so the window opens again and
  // holds back the new start's own level request.
  ASSERT_TRUE(FramesUntil([&] { return ConsentWindowOpen(); }));
  Seconds(1.0f);
  // A late request from the old loader would appear here as a second entry.
  EXPECT_EQ(requested, std::vector<std::string>{"Loader"});
  EXPECT_TRUE(GameCore::Instance()->BackButton()->EscapeActions.empty());
}

}  // namespace

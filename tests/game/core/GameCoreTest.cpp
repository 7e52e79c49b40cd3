/*
 * Drives the game's hub object through its life: creation, first frame, periodic tick, saving,
 * focus changes, quitting, restart and destruction. Listen hooks the fixture's counters onto the
 * hub's events, and the tests read from them what was raised and when. Tests of a running game
 * begin with StartHub, after which the first start has already been raised, while tests of
 * creation call GameCore::Create themselves. A restart only begins the change of scene, so
 * CompleteTransition has to run before the boot scene is open and the start event comes again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Game.h"
#include "game/player/IPlayer.h"
#include "game/core/GameCore.h"
#include "game/core/SaveDB.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::Core::GameCore;

namespace {

class Hub : public game_testing::HubFixture {
 protected:
  int starts = 0, updates = 0, saves = 0, focusLost = 0, focusBack = 0;
  std::vector<float> tickTimes;
  std::vector<float> tickPeriods;
  // Starts as true so that a test expecting false fails if the focus handler never runs.
  bool quitWhenFocusLost = true;
  void OnStart() { ++starts; }
  void OnUpdate() { ++updates; }
  void OnSave() { ++saves; }
  void OnFocusLost() {
    ++focusLost;
    // Takes the quit flag at the moment of the event. Read after ExitGame has returned it would be
    // true whatever the order was.
    quitWhenFocusLost = engine::Application::IsQuitRequested();
  }
  void OnFocusBack() { ++focusBack; }
  void OnTick(float period) {
    // Times and periods are pushed together, so the same index in both lists means the same tick.
    tickTimes.push_back(engine::Time::Now());
    tickPeriods.push_back(period);
  }
  // Only events raised after this call are counted. Tests that call it after StartHub therefore
  // see zero starts until a transition brings another one.
  void Listen(GameCore& hub) {
    hub.OnStart.Add(this, &Hub::OnStart);
    hub.OnUpdate.Add(this, &Hub::OnUpdate);
    hub.OnSave.Add(this, &Hub::OnSave);
    hub.OnFocusLost.Add(this, &Hub::OnFocusLost);
    hub.OnFocusRecieve.Add(this, &Hub::OnFocusBack);
    hub.OnUpdateEachTime.Add(this, &Hub::OnTick);
  }
};

TEST_F(Hub, CreateMakesOneAwakePersistentHubFromItsTemplate) {
  // Switched on beforehand, so the false read below can only have come from creating the hub.
  engine::Input::SetMultiTouchEnabled(true);
  GameCore::Create();
  GameCore* hub = GameCore::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject().Name(), "GameCore");
  EXPECT_EQ(hub->gameObject().GetScene(), &engine::Runtime::PersistentScene());
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());  // authored false on the template
  EXPECT_FLOAT_EQ(hub->customTimeUpdate, 1.0f);

  // Create is repeated in the same frame and again some frames later. Each time the first hub has
  // to stay, with no second one beside it.
  GameCore::Create();
  Frames(2);
  GameCore::Create();
  EXPECT_EQ(GameCore::Instance(), hub);
  EXPECT_EQ(engine::FindObjectsOfType<GameCore>().size(), 1u);

  engine::SceneManager::LoadScene("Level 1");
  Frames(1);
  EXPECT_EQ(GameCore::Instance(), hub);
}

TEST_F(Hub, FirstFrameMakesTheSceneLoaderAndStartsTheGameWhateverSceneIsOpen) {
  engine::SceneManager::LoadScene("Level 2");
  GameCore::Create();
  GameCore& hub = *GameCore::Instance();
  Listen(hub);
  // Create alone does not make the scene loader. It appears during the hub's first frame, on the
  // hub's own object.
  EXPECT_EQ(TAK::Main::SceneLoaderManager::SceneLoader::Instance(), nullptr);
  Frames(1);
  auto* loader = hub.GetComponent<TAK::Main::SceneLoaderManager::SceneLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(TAK::Main::SceneLoaderManager::SceneLoader::Instance(), loader);
  EXPECT_EQ(loader->OnSceneAnimationFinished().Count(), 2u);  // the back button's and the hub's start handler
  EXPECT_EQ(starts, 1);
  Frames(30);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(updates, 31);  // one OnUpdate a frame, the first frame included
}

TEST_F(Hub, OnlyATransitionIntoTheBootSceneStartsTheGameAgain) {
  GameCore& hub = StartHub();
  Listen(hub);
  Loader().LoadScene("Level 1");
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Level 1");
  EXPECT_EQ(starts, 0);

  Loader().LoadScene("Loader");
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Loader");
  EXPECT_EQ(starts, 1);
}

TEST_F(Hub, TheFirstTickComesInsideLoadComponentsThenOncePerPeriodOfGameTime) {
  GameCore& hub = StartHub();
  Listen(hub);
  // Moves the clock off the whole second, so a first tick at the moment of loading differs from
  // one aligned to the period.
  Seconds(0.25f);
  const float loadedAt = engine::Time::Now();
  hub.LoadComponents();
  ASSERT_EQ(tickTimes.size(), 1u);
  EXPECT_FLOAT_EQ(tickTimes[0], loadedAt);
  Seconds(3.5f);
  // Counted from loading, ticks fall at 0, 1, 2 and 3 s, and 3.5 s ends halfway to the next: four
  // in all.
  ASSERT_EQ(tickTimes.size(), 4u);
  for (size_t i = 1; i < tickTimes.size(); ++i) {
    // A tick can only land on a frame, so a gap may be off by one frame of 1/60 s, with a little
    // more for float rounding.
    EXPECT_NEAR(tickTimes[i] - tickTimes[i - 1], 1.0f, 1.0f / 60.0f + 1e-4f);
  }
  for (float period : tickPeriods) EXPECT_FLOAT_EQ(period, 1.0f);
}

TEST_F(Hub, AFasterTimeScaleBringsTheTicksSoonerInRealTime) {
  GameCore& hub = StartHub();
  Listen(hub);
  engine::Time::SetTimeScale(2.0f);
  hub.LoadComponents();
  Frames(64);  // a little over one second of real time: ticks at 0, 0.5 and 1 s
  EXPECT_EQ(tickTimes.size(), 3u);
}

TEST_F(Hub, LoadingTheComponentsAgainKeepsOneTick) {
  GameCore& hub = StartHub();
  Listen(hub);
  hub.LoadComponents();
  hub.LoadComponents();
  // Drops the immediate ticks of the two loads. In the next 2.05 s one timer ticks at about 1 and
  // 2 s, giving two entries, where two timers would give four. The extra 0.05 s leaves room for
  // frame rounding.
  tickTimes.clear();
  Seconds(2.05f);
  EXPECT_EQ(tickTimes.size(), 2u);
}

TEST_F(Hub, AutomaticSaveDoesNothingAndAPlainSaveWritesWithoutFlushing) {
  GameCore& hub = StartHub();
  Listen(hub);
  hub.LoadComponents();
  TAK::Game::Player()->SetLevel(4);

  platform::PreferenceStore::Shared().SetString("pending", "x");  // in memory, not yet flushed
  // The first argument asks for a flush to the file, the second marks the save as automatic. An
  // automatic save stops before the save event, so the flush asked for here does not happen
  // either.
  hub.Save(true, true);
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(platform::PreferenceStore::Shared().HasKey("player"));
  // OpenStoreFile shows what has reached the file, while Shared also holds values that exist only
  // in memory. Comparing the two tells a write from a flush.
  EXPECT_FALSE(OpenStoreFile().HasKey("pending"));  // no flush either

  hub.Save(false, false);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(platform::PreferenceStore::Shared().GetString("player"),
            R"({"Level":4,"Currency":0,"Keys":0,"TutorialStart":false})");
  EXPECT_FALSE(OpenStoreFile().HasKey("player"));  // not flushed

  hub.Save(true, false);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(OpenStoreFile().GetString("player"), R"({"Level":4,"Currency":0,"Keys":0,"TutorialStart":false})");
}

TEST_F(Hub, FocusChangesAreLoggedAndRaised) {
  GameCore& hub = StartHub();
  Listen(hub);
  input.Focus(false);
  Frames(1);
  EXPECT_EQ(focusLost, 1);
  EXPECT_TRUE(Logged(engine::LogType::Log, "OnFocusLost"));
  input.Focus(true);
  Frames(1);
  EXPECT_EQ(focusBack, 1);
  EXPECT_TRUE(Logged(engine::LogType::Log, "OnFocusRecieve"));
}

TEST_F(Hub, ExitGameWithoutAHubJustQuits) {
  GameCore::ExitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(Hub, ExitGameRaisesFocusLostBeforeItQuits) {
  GameCore& hub = StartHub();
  Listen(hub);
  GameCore::ExitGame();
  EXPECT_EQ(focusLost, 1);
  // Quitting had not been requested yet when the handler ran, so listeners still act in a running
  // application.
  EXPECT_FALSE(quitWhenFocusLost);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(Hub, LogAndOpenURLGoToTheEngine) {
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  GameCore::Log("hub says hello");
  EXPECT_TRUE(Logged(engine::LogType::Log, "hub says hello"));
  GameCore::OpenURL("https://example.org/terms");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/terms"});
  // The opener holds a reference to the local list, so it must be taken out before the list goes
  // out of scope.
  engine::Application::SetUrlOpener(nullptr);
}

TEST_F(Hub, RandomValuesKeepTheirBounds) {
  GameCore& hub = StartHub();
  // A fixed seed makes the draws the same on each run, so the check that 3 is reached cannot fail
  // by chance now and then.
  engine::Random::InitState(7);
  bool inRangeReachedRight = false, inRangeBelowLeft = false, exclusiveReachedRight = false;
  // With the bounds 1 and 3, GetRandomValueInRange may give 1, 2 or 3, while GetRandomValue gives
  // 1 or 2. The form with one argument starts from zero and gives 0, 1 or 2.
  for (int i = 0; i < 2000; ++i) {
    const int inclusive = hub.GetRandomValueInRange(1, 3);
    inRangeReachedRight |= inclusive == 3;
    inRangeBelowLeft |= inclusive < 1 || inclusive > 3;
    const int exclusive = hub.GetRandomValue(1, 3);
    exclusiveReachedRight |= exclusive == 3;
    EXPECT_GE(exclusive, 1);
    const int fromZero = hub.GetRandomValue(3);
    EXPECT_GE(fromZero, 0);
    EXPECT_LT(fromZero, 3);
  }
  EXPECT_TRUE(inRangeReachedRight);
  EXPECT_FALSE(inRangeBelowLeft);
  EXPECT_FALSE(exclusiveReachedRight);
}

// Writes its calls into a journal shared with others, which makes the order between components
// visible. It keeps a bare pointer, so the journal must outlive it.
struct Dependent : TAK::Main::Save::IDependent {
  Dependent(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
  void PrepareClear() override { journal->push_back(tag + ".PrepareClear"); }
  void Clear() override { journal->push_back(tag + ".Clear"); }
  std::vector<std::string>* journal;
  std::string tag;
};

TEST_F(Hub, RestartStopsTheTickClearsRegisteredComponentsInOrderAndReturnsToTheBootScene) {
  GameCore& hub = StartHub();
  Listen(hub);
  hub.LoadComponents();
  std::vector<std::string> journal;
  hub.Register(std::make_shared<Dependent>(&journal, "a"));
  hub.Register(std::make_shared<Dependent>(&journal, "b"));
  ListenToLoader();

  hub.RestartGame(false);
  // Clearing takes two passes in order of registration: everyone prepares before anyone clears. A
  // component may therefore still rely on the others while it prepares.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.PrepareClear", "b.PrepareClear", "a.Clear", "b.Clear"}));
  // The transition has already been announced when RestartGame returns, though the scene has not
  // changed yet.
  EXPECT_EQ(announced, std::vector<std::string>{"started:Loader"});
  // Forgets the ticks from before the restart. Two seconds are twice the period, so a timer left
  // running would show up, and none starts again until LoadComponents is called.
  tickTimes.clear();
  CompleteTransition();
  Seconds(2.0f);
  EXPECT_TRUE(tickTimes.empty());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ActiveSceneName(), "Loader");

  // The list was emptied: a second restart clears nobody.
  journal.clear();
  hub.RestartGame(false);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Hub, RestartClearsTheGamesComponentsBeforeTheRegisteredOnes) {
  GameCore& hub = StartHub();
  hub.LoadComponents();
  // Taken while the game's own components are still subscribed, as the number to compare with
  // later.
  const size_t withComponents = hub.OnSave.Count();
  // Notes how many handlers the save event has at the moment a registered component is told to
  // prepare, which shows who has left by then.
  struct Witness : TAK::Main::Save::IDependent {
    explicit Witness(GameCore& hub) : hub(hub) {}
    void PrepareClear() override { onSaveAtPrepare = hub.OnSave.Count(); }
    void Clear() override {}
    GameCore& hub;
    size_t onSaveAtPrepare = 0;
  };
  auto witness = std::make_shared<Witness>(hub);
  hub.Register(witness);
  hub.RestartGame(false);
  // Version, player, wardrobe and best results had already left the save event.
  EXPECT_EQ(witness->onSaveAtPrepare, withComponents - 4);
}

TEST_F(Hub, RestartWithoutResetBringsBackTheStoredProgress) {
  GameCore& hub = StartHub();
  hub.LoadComponents();
  TAK::Game::Player()->SetLevel(5);
  hub.Save(true, false);
  Player::IPlayer* before = TAK::Game::Player();
  // Level 5 is stored, 7 is set without a save, and 9 is set on the old player after the restart.
  // The level read at the end thus tells which step leaked if it is not 5.
  before->SetLevel(7);  // never saved

  hub.RestartGame(false);
  // The old component has left the save event: a save now keeps the stored record.
  before->SetLevel(9);
  hub.Save(true, false);
  CompleteTransition();
  hub.LoadComponents();
  ASSERT_NE(TAK::Game::Player(), before);
  EXPECT_EQ(TAK::Game::Player()->Level(), 5);
  EXPECT_EQ(OpenStoreFile().GetString("player"), R"({"Level":5,"Currency":0,"Keys":0,"TutorialStart":false})");
}

TEST_F(Hub, RestartWithResetDeletesEveryRecordEvenWithSavingSwitchedOff) {
  GameCore& hub = StartHub();
  hub.LoadComponents();
  TAK::Game::Player()->SetLevel(5);
  TAK::Game::Player()->SetCurrency(300);
  hub.Save(true, false);
  // A key that none of the game's records uses, to show that a reset empties the whole store and
  // not just the known records.
  platform::PreferenceStore::Shared().SetString("unrelated", "x");
  // Without this flush the keys might be absent from the file anyway, and finding them gone after
  // the reset would prove nothing.
  platform::PreferenceStore::Shared().Flush();

  TAK::Main::Save::SaveDB::SetSaveEnabled(false);
  hub.RestartGame(true);
  EXPECT_FALSE(OpenStoreFile().HasKey("player"));
  EXPECT_FALSE(OpenStoreFile().HasKey("unrelated"));
  // The switch is static and is not tied to the hub, so it has to be turned on again before the
  // game goes on.
  TAK::Main::Save::SaveDB::SetSaveEnabled(true);
  CompleteTransition();
  hub.LoadComponents();
  EXPECT_EQ(TAK::Game::Player()->Level(), 0);
  EXPECT_EQ(TAK::Game::Player()->Currency(), 0);
}

TEST_F(Hub, DestroyedHubLeavesTheSceneLoader) {
  GameCore& hub = StartHub();
  auto& loader = Loader();
  ASSERT_EQ(loader.OnSceneAnimationFinished().Count(), 2u);  // the hub's and its back button's
  // Only the hub component is destroyed, not its object. The loader sits on the same object and
  // lives on, so the reference stays usable for the count below.
  engine::Destroy(&hub);
  Frames(1);
  EXPECT_EQ(GameCore::Instance(), nullptr);
  EXPECT_EQ(loader.OnSceneAnimationFinished().Count(), 0u);
}

// A stand-in for the boot scene's loader: it makes the hub when it wakes and waits for OnStart.
struct BootStandIn : engine::Behaviour {
  static inline int woken = 0;
  static inline std::vector<int> startedBy;
  int id = 0;
  void Awake() override {
    id = ++woken;
    GameCore::Create();
    GameCore::Instance()->OnStart.Add(this, &BootStandIn::OnAfterStart);
  }
  void OnAfterStart() {
    GameCore::Instance()->OnStart.Remove(this, &BootStandIn::OnAfterStart);
    startedBy.push_back(id);
  }
};

TEST_F(Hub, TheBootSceneLoadedAgainAfterARestartFindsTheSameHub) {
  BootStandIn::woken = 0;
  BootStandIn::startedBy.clear();
  engine::SceneManager::RegisterScene("Loader", [] { engine::GameObject::Create("boot")->AddComponent<BootStandIn>(); });
  engine::SceneManager::LoadScene("Loader");
  GameCore* hub = GameCore::Instance();
  ASSERT_NE(hub, nullptr);
  Frames(1);
  EXPECT_EQ(BootStandIn::startedBy, std::vector<int>{1});

  hub->RestartGame(false);
  CompleteTransition();
  EXPECT_EQ(BootStandIn::woken, 2);
  EXPECT_EQ(GameCore::Instance(), hub);
  EXPECT_EQ(engine::FindObjectsOfType<GameCore>().size(), 1u);
  EXPECT_EQ(BootStandIn::startedBy, (std::vector<int>{1, 2}));
}

}  // namespace

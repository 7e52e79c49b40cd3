/*
 * Follows the consent and rate-us components through launches, restarts and resets, comparing what
 * they answer with what stands in the store file. GameCore's accessors make a component when it is
 * first asked for and put it on the hub's save event; a restart drops it, and the next access
 * makes a new one that loads its record afresh. Tests therefore fetch the component again after a
 * restart instead of keeping the old pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/GameCore.h"
#include "game/core/SaveDB.h"
#include "game/services/MGDPR.h"
#include "game/services/MRateUs.h"
#include "tests/game/support/HubFixture.h"

using TAK::GDPR::MGDPR;
using TAK::Main::Core::GameCore;
using TAK::RateUs::MRateUs;

namespace {

class StateComponents : public game_testing::HubFixture {
 protected:
  // Opens the store file anew, so the answer is what was really written. "(none)" tells a missing
  // record from an empty one. This overload hides the base fixture's two-argument Stored, which
  // writes a record.
  std::string Stored(const char* key) {
    platform::PreferenceStore file = OpenStoreFile();
    return file.HasKey(key) ? file.GetString(key) : "(none)";
  }
  void Restart(GameCore& hub, bool resetSave) {
    // RestartGame only begins the restart; the scene transition has to complete before the game is
    // used again.
    hub.RestartGame(resetSave);
    CompleteTransition();
  }
  // A new engine over an empty data folder, as in a new process.
  void NewProcess() {
    TearDown();
    // In a first pass there may be no file yet, and remove then does nothing.
    std::filesystem::remove(data_.Path() / platform::PreferenceStore::kFileName);
    log_.clear();
    SetUp();
  }
};

TEST_F(StateComponents, ConsentOnFirstLaunchIsStoredStepByStep) {
  GameCore& hub = StartHub();
  TAK::GDPR::IGDPR* gdpr = GameCore::GDPR();
  ASSERT_EQ(gdpr, MGDPR::Instance());
  EXPECT_TRUE(gdpr->IsFirstLauched());
  EXPECT_FALSE(gdpr->IsApply());
  EXPECT_EQ(Stored("gdpr"), "(none)");  // the default is not written back

  gdpr->TryFirstLauched();
  EXPECT_EQ(Stored("gdpr"), R"({"Applied":false,"FirstLaunched":false})");
  gdpr->Complete();
  EXPECT_EQ(Stored("gdpr"), R"({"Applied":true,"FirstLaunched":false})");

  // A later launch (a restart loads afresh) needs no window and reports no install.
  Restart(hub, false);
  EXPECT_NE(GameCore::GDPR(), nullptr);
  EXPECT_FALSE(GameCore::GDPR()->IsFirstLauched());
  EXPECT_TRUE(GameCore::GDPR()->IsApply());
}

TEST_F(StateComponents, ALaunchKilledBeforeConsentIsNoFirstLaunchButAsksAgain) {
  GameCore& hub = StartHub();
  // This leaves both flags false in the store: the launch has been counted, but the consent has
  // not been given, so the window is still due.
  GameCore::GDPR()->TryFirstLauched();
  Restart(hub, false);
  EXPECT_FALSE(GameCore::GDPR()->IsFirstLauched());
  EXPECT_FALSE(GameCore::GDPR()->IsApply());
}

TEST_F(StateComponents, RestartDropsTheComponentsAndAResetForgetsTheirRecords) {
  GameCore& hub = StartHub();
  GameCore::GDPR()->Complete();
  GameCore::RateUs()->Complete();
  // Kept only for comparing addresses, because the restart drops the component it points to.
  TAK::GDPR::IGDPR* before = GameCore::GDPR();

  Restart(hub, true);
  EXPECT_EQ(Stored("gdpr"), "(none)");
  EXPECT_EQ(Stored("rateus"), "(none)");
  EXPECT_NE(GameCore::GDPR(), before);
  EXPECT_TRUE(GameCore::GDPR()->IsFirstLauched());
  EXPECT_FALSE(GameCore::GDPR()->IsApply());
  // This question is answered true whatever the record says, so only the second one shows that the
  // rating was forgotten.
  GameCore::RateUs()->IsRate();  // the first question of its life
  EXPECT_FALSE(GameCore::RateUs()->IsRate());
}

TEST_F(StateComponents, WithSavingOffConsentLivesInMemoryOnly) {
  StartHub();
  TAK::Main::Save::SaveDB::SetSaveEnabled(false);
  GameCore::GDPR()->TryFirstLauched();
  GameCore::GDPR()->Complete();
  EXPECT_TRUE(GameCore::GDPR()->IsApply());
  EXPECT_EQ(Stored("gdpr"), "(none)");
}

TEST_F(StateComponents, TheHubsSaveWritesTheRegisteredComponentsUntilTheRestart) {
  GameCore& hub = StartHub();
  // Asking for the components is what registers them; without these two calls the save would have
  // nothing of theirs to write.
  GameCore::GDPR();
  GameCore::RateUs();
  hub.Save(true, false);
  EXPECT_EQ(Stored("gdpr"), R"({"Applied":false,"FirstLaunched":true})");
  EXPECT_EQ(Stored("rateus"), R"({"Rated":false})");

  // Between the restart and the next access neither is on the save event.
  hub.RestartGame(true);
  hub.Save(true, false);
  EXPECT_EQ(Stored("gdpr"), "(none)");
  EXPECT_EQ(Stored("rateus"), "(none)");
}

TEST_F(StateComponents, TheFirstRateUsQuestionOfAComponentsLifeWithholdsThePrompt) {
  struct Case {
    const char* name;
    bool ratedBefore;
    std::vector<bool> answers;
  };
  for (const Case& c : {Case{"not rated", false, {true, false, false}}, Case{"rated", true, {true, true, true}}}) {
    SCOPED_TRACE(c.name);
    NewProcess();
    GameCore& hub = StartHub();
    if (c.ratedBefore) {
      GameCore::RateUs()->Complete();
      // The restart makes the component load the rating from the store, and leaves its first
      // question still unasked.
      Restart(hub, false);
    }
    std::vector<bool> answers;
    for (size_t i = 0; i < c.answers.size(); ++i) answers.push_back(GameCore::RateUs()->IsRate());
    EXPECT_EQ(answers, c.answers);

    // A restart makes a new component, whose first question withholds the prompt again.
    Restart(hub, false);
    EXPECT_TRUE(GameCore::RateUs()->IsRate());
    // The second answer follows the stored rating: false for "not rated", true for "rated".
    EXPECT_EQ(GameCore::RateUs()->IsRate(), c.ratedBefore);
  }
}

TEST_F(StateComponents, RatingIsStoredAtOnceAndCancellingStoresNothing) {
  StartHub();
  TAK::RateUs::IRateUs* rateUs = GameCore::RateUs();
  ASSERT_EQ(rateUs, MRateUs::Instance());
  // Uses up the first question, which would answer true and hide the state under test.
  rateUs->IsRate();
  EXPECT_FALSE(rateUs->IsRate());  // a due level: the window shows; a cancel changes nothing
  EXPECT_EQ(Stored("rateus"), "(none)");
  rateUs->Complete();
  EXPECT_EQ(Stored("rateus"), R"({"Rated":true})");
  EXPECT_TRUE(rateUs->IsRate());
}

TEST_F(StateComponents, ANewEngineWorldStartsWithFreshComponents) {
  StartHub();
  GameCore::GDPR()->Complete();
  TAK::GDPR::IGDPR* old = GameCore::GDPR();
  NewProcess();
  StartHub();
  EXPECT_NE(GameCore::GDPR(), old);
  EXPECT_FALSE(GameCore::GDPR()->IsApply());
}

}  // namespace

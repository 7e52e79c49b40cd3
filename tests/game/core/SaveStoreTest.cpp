/*
 * Follows a small record between a state component, the shared preference store in memory and the
 * store's file. The first tests use SaveDB alone, and the later ones go through components of two
 * kinds: one that joins the hub's save event when initialised, and one that is written only by its
 * own Save. Since all components here use the same key, a test tells who wrote last by the Count
 * it finds. Writing and flushing are separate steps and are checked separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/GameCore.h"
#include "game/core/SaveController.h"
#include "game/core/SaveDB.h"
#include "game/core/SaveSingleController.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::Core::GameCore;
using TAK::Main::Save::SaveController;
using TAK::Main::Save::SaveDB;
using TAK::Main::Save::SaveSingleController;

namespace save_test {

struct NoteState {
  int Count = 1;
  std::string Text = "first";
  bool Seen = false;
  static NoteState Default() { return NoteState{}; }
};
// The fields are written to JSON in the order listed here, which the literal texts in the tests
// depend on.
SKYSWING_RECORD(NoteState, Count, Text, Seen)

}  // namespace save_test

namespace {

using save_test::NoteState;

// A state component with its protected steps opened for the test.
template <template <class> class Controller>
class Note : public Controller<NoteState> {
 public:
  using Controller<NoteState>::Initialize;
  using Controller<NoteState>::Load;
  using Controller<NoteState>::Save;
  using Controller<NoteState>::Reset;
  using Controller<NoteState>::State;
  // One counter for each protected hook below, so tests can tell which steps a call went through.
  int prepared = 0, cleared = 0, prepareClearCalls = 0;

 protected:
  // This is also the key under which the state is kept in the store.
  std::string ComponentName() const override { return "note"; }
  NoteState CreateDefaultState() const override { return NoteState::Default(); }
  void PrepareForSave() override { ++prepared; }
  void PrepareClearComponent() override { ++prepareClearCalls; }
  void ClearComponent() override { ++cleared; }
};
using HubNote = Note<SaveController>;
using SingleNote = Note<SaveSingleController>;

// The default NoteState as the store writes it. It must change together with the defaults or the
// field order of that struct.
constexpr const char* kDefaultText = R"({"Count":1,"Text":"first","Seen":false})";

class Store : public game_testing::HubFixture {
 protected:
  platform::PreferenceStore& Shared() { return platform::PreferenceStore::Shared(); }
};

TEST_F(Store, LoadGivesNothingForAMissingKeyAndTheRecordForAStoredOne) {
  EXPECT_FALSE(SaveDB::Load<NoteState>("note"));
  // Holds one known member, one the record does not have, and no Count: the unknown one is skipped
  // without failing the load.
  Shared().SetString("note", R"({"Text":"kept","Unknown":3})");
  const auto loaded = SaveDB::Load<NoteState>("note");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Text, "kept");
  EXPECT_EQ(loaded->Count, 1);  // missing member: the default stays
}

TEST_F(Store, SaveWritesCompactJsonInDeclarationOrderAndWriteToDBFlushes) {
  NoteState note;
  note.Count = 3;
  note.Text = "a \"quoted\" word";
  SaveDB::Save("note", note);
  EXPECT_EQ(Shared().GetString("note"), R"({"Count":3,"Text":"a \"quoted\" word","Seen":false})");
  EXPECT_FALSE(OpenStoreFile().HasKey("note"));
  SaveDB::WriteToDB();
  EXPECT_EQ(OpenStoreFile().GetString("note"), Shared().GetString("note"));
}

TEST_F(Store, WithSavingSwitchedOffNothingIsWrittenButReadingWorks) {
  // Put into the store directly, past SaveDB, so it is there to be kept when the attempt to write
  // Count 9 is ignored.
  Shared().SetString("note", kDefaultText);
  SaveDB::SetSaveEnabled(false);
  NoteState changed;
  changed.Count = 9;
  SaveDB::Save("note", changed);
  SaveDB::WriteToDB();
  EXPECT_EQ(Shared().GetString("note"), kDefaultText);
  EXPECT_FALSE(OpenStoreFile().HasKey("note"));
  EXPECT_TRUE(SaveDB::Load<NoteState>("note"));
  SaveDB::SetSaveEnabled(true);
}

TEST_F(Store, AnUnreadableRecordLoadsAsTheDefaultAndStaysUntilTheNextSave) {
  // The damage includes broken JSON, an array in place of an object, and a member of the wrong
  // type. A wrong member spoils the whole record, unlike a missing one.
  for (const char* damaged : {"{not json", "[1,2]", R"({"Count":"three"})", ""}) {
    Shared().SetString("note", damaged);
    EXPECT_FALSE(SaveDB::Load<NoteState>("note")) << damaged;
    HubNote component;
    component.Load();
    ASSERT_TRUE(component.State());
    EXPECT_EQ(component.State()->Count, 1);
    // Loading falls back to the default in memory only. The damaged text stays as it was, and the
    // save further down replaces it.
    EXPECT_EQ(Shared().GetString("note"), damaged);
  }
  EXPECT_TRUE(Logged(engine::LogType::Warning, "\"note\""));
  HubNote component;
  component.Load();
  component.Save(true);
  EXPECT_EQ(OpenStoreFile().GetString("note"), kDefaultText);
}

TEST_F(Store, FirstRunStartsFromTheDefaultAndWritesNothingUntilASave) {
  GameCore& hub = StartHub();
  HubNote component;
  EXPECT_FALSE(component.State());  // empty until loaded
  // Initialize both loads the state and puts the component on the hub's save event, which is why
  // the hub's save reaches it below.
  component.Initialize();
  ASSERT_TRUE(component.State());
  EXPECT_EQ(component.State()->Text, "first");
  EXPECT_FALSE(Shared().HasKey("note"));
  hub.Save(false, false);
  EXPECT_EQ(Shared().GetString("note"), kDefaultText);
  EXPECT_EQ(component.prepared, 1);
}

TEST_F(Store, ResetChangesOnlyMemory) {
  GameCore& hub = StartHub();
  Shared().SetString("note", R"({"Count":5,"Text":"stored","Seen":true})");
  HubNote component;
  component.Initialize();
  EXPECT_EQ(component.State()->Count, 5);
  component.Reset();
  EXPECT_EQ(component.State()->Count, 1);
  EXPECT_EQ(Shared().GetString("note"), R"({"Count":5,"Text":"stored","Seen":true})");
  hub.Save(false, false);
  EXPECT_EQ(Shared().GetString("note"), kDefaultText);
}

TEST_F(Store, TheHubSaveWritesOnlyComponentsOnItsSaveEventAndFlushesOnce) {
  GameCore& hub = StartHub();
  // Loaded but not initialised, so it never joined the save event and its 2 must not be written.
  HubNote neverInitialised;
  neverInitialised.Load();
  neverInitialised.State()->Count = 2;
  hub.Save(true, false);
  EXPECT_FALSE(Shared().HasKey("note"));

  HubNote prepared;
  prepared.Initialize();
  prepared.State()->Count = 3;
  // Takes the component off the save event, so its 3 is not written. The clearing hook still runs
  // on both calls.
  prepared.PrepareClear();
  prepared.PrepareClear();  // twice does no harm
  EXPECT_EQ(prepared.prepareClearCalls, 2);
  hub.Save(true, false);
  EXPECT_FALSE(Shared().HasKey("note"));

  HubNote live;
  live.Initialize();
  live.State()->Count = 4;
  hub.Save(false, false);
  // Of the three components alive here only the last is still subscribed, so the stored 4 can have
  // come from no other.
  EXPECT_EQ(SaveDB::Load<NoteState>("note")->Count, 4);
  EXPECT_FALSE(OpenStoreFile().HasKey("note"));
  hub.Save(true, false);
  EXPECT_EQ(OpenStoreFile().GetString("note"), R"({"Count":4,"Text":"first","Seen":false})");
}

TEST_F(Store, OwnSaveSkipsThePreparationAndFlushesOnlyWhenAsked) {
  StartHub();
  HubNote component;
  component.Initialize();
  component.State()->Seen = true;
  component.Save(false);
  // PrepareForSave belongs to the save started by the hub. A component saving itself writes its
  // state as it stands.
  EXPECT_EQ(component.prepared, 0);
  EXPECT_TRUE(SaveDB::Load<NoteState>("note")->Seen);
  EXPECT_FALSE(OpenStoreFile().HasKey("note"));
  component.Save(true);
  EXPECT_TRUE(OpenStoreFile().HasKey("note"));
}

TEST_F(Store, ClearRunsTheComponentsClearingStep) {
  HubNote component;
  component.Clear();
  EXPECT_EQ(component.cleared, 1);
}

TEST_F(Store, AComponentDestroyedWhileOnTheSaveEventLeavesIt) {
  GameCore& hub = StartHub();
  const size_t before = hub.OnSave.Count();
  {
    HubNote component;
    component.Initialize();
    component.Initialize();  // subscribes once
    EXPECT_EQ(hub.OnSave.Count(), before + 1);
  }
  EXPECT_EQ(hub.OnSave.Count(), before);
  // A handler left behind would call into the destroyed component here.
  hub.Save(true, false);
  EXPECT_FALSE(Shared().HasKey("note"));
}

TEST_F(Store, ASingleControllerIsWrittenOnlyByItsOwnSave) {
  GameCore& hub = StartHub();
  const size_t before = hub.OnSave.Count();
  SingleNote component;
  component.Initialize();
  // The count is unchanged: this kind does not subscribe, so the hub's save below passes it by.
  EXPECT_EQ(hub.OnSave.Count(), before);
  component.State()->Count = 8;
  hub.Save(true, false);
  EXPECT_FALSE(Shared().HasKey("note"));
  component.Save(true);
  EXPECT_EQ(OpenStoreFile().GetString("note"), R"({"Count":8,"Text":"first","Seen":false})");
  component.PrepareClear();
  component.Clear();
  EXPECT_EQ(component.prepareClearCalls, 1);
  EXPECT_EQ(component.cleared, 1);
}

}  // namespace

/*
 * Loads registered scenes at once and asynchronously, and follows the change from one to the next
 * through recorded callbacks. An async load is built first, may be held asleep, and on activation
 * replaces the old scene before its own objects wake and the loaded event is raised. Later loads
 * wait behind a held one. The tests also cover objects that persist across loads, unknown scene
 * names and objects created during a reset.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

class Scenes : public testing_support::EngineFixture {
 protected:
  Journal journal;
  std::vector<std::string> loadedNames;
  void OnLoaded(Scene& s) {
    loadedNames.push_back(s.Name());
    journal.entries.push_back("loaded:" + s.Name());
  }
  void SetUp() override {
    EngineFixture::SetUp();
    for (const char* name : {"A", "B"}) {
      // The builder runs when the scene is loaded, long after this loop has ended, so it keeps its
      // own copy of the name. Scene A thus gets recorders called A1 and A2.
      SceneManager::RegisterScene(name, [this, n = std::string(name)] {
        GameObject* root = GameObject::Create(n + "-root");
        root->AddComponent<Recorder>(&journal, n + "1");
        GameObject::Create(n + "-second")->AddComponent<Recorder>(&journal, n + "2");
      });
    }
    // Has to follow the base SetUp, and puts "loaded:" entries into the same journal as the
    // callbacks, so their order can be compared.
    SceneManager::SceneLoaded().Add(this, &Scenes::OnLoaded);
  }
};

TEST_F(Scenes, HeldActivationWaitsBuiltThenActivatesInOrderAndCallsBack) {
  SceneManager::LoadScene("A");
  Frames(1);
  journal.entries.clear();
  auto op = SceneManager::LoadSceneAsync("B");
  op->SetAllowSceneActivation(false);
  Frames(5);
  EXPECT_FALSE(op->IsDone());
  // A held load stops at 0.9: the scene is built, and what remains is its activation.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
  // Built but asleep: none of B's callbacks yet, A still running.
  EXPECT_EQ(journal.Count("B1.Awake"), 0);
  EXPECT_GT(journal.Count("A1.Update"), 0);
  // Drops what A recorded while it was waiting, leaving the journal to the activation alone.
  journal.entries.clear();
  op->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
  const std::vector<std::string> expected = {"A1.OnDisable", "A1.OnDestroy", "A2.OnDisable", "A2.OnDestroy",
                                             "B1.Awake",     "B1.OnEnable",  "B2.Awake",    "B2.OnEnable",
                                             "loaded:B"};
  std::vector<std::string> relevant;
  for (const auto& e : journal.entries) {
    // Update entries are left out because the frame loop adds them between the entries whose order
    // matters here.
    if (e.find("Update") == std::string::npos) relevant.push_back(e);
  }
  EXPECT_EQ(relevant, expected);
  EXPECT_EQ(journal.Count("B1.Start"), 0);  // Start follows in the next frame
  Frames(1);
  EXPECT_EQ(journal.Count("B1.Start"), 1);
}

TEST_F(Scenes, PersistentObjectsSurviveALoad) {
  SceneManager::LoadScene("A");
  GameObject* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Recorder>(&journal, "k");
  // Takes the keeper out of scene A, where it was created, so that unloading A passes it by.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);
  // Found without running a frame, as LoadScene has built and activated A by the time it returns.
  Ref<GameObject> gone(GameObject::Find("A-root"));
  ASSERT_TRUE(gone);
  SceneManager::LoadSceneAsync("B");
  Frames(2);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(gone);
  EXPECT_EQ(journal.Count("k.OnDestroy"), 0);
  EXPECT_EQ(keeper->GetScene(), &Runtime::PersistentScene());
}

TEST_F(Scenes, UnknownSceneIsReportedAndNothingHangs) {
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // Done and failed without a frame having run. An operation left open would keep whoever waits
  // for it waiting forever, and the load of A below shows that the queue is not blocked either.
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(Logged(LogType::Error, "Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  auto next = SceneManager::LoadSceneAsync("A");
  Frames(1);
  EXPECT_TRUE(next->IsDone());
  EXPECT_EQ(loadedNames, (std::vector<std::string>{"A"}));
}

TEST_F(Scenes, AHeldLoadKeepsLaterLoadsWaiting) {
  auto first = SceneManager::LoadSceneAsync("A");
  first->SetAllowSceneActivation(false);
  auto second = SceneManager::LoadSceneAsync("B");
  Frames(3);
  EXPECT_FALSE(second->IsDone());
  first->SetAllowSceneActivation(true);
  // One frame serves both loads, in the order they were asked for, so B is the scene that stays
  // active.
  Frames(1);
  EXPECT_TRUE(first->IsDone());
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
}

}  // namespace

namespace {

class SceneEdges : public testing_support::EngineFixture {
 protected:
  Journal journal;
};

TEST_F(SceneEdges, AnObjectItsBuilderKeepsAcrossLoadsWakesWithTheScene) {
  SceneManager::RegisterScene("Keeper", [this] {
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(&journal, "kept");
    // Called while the scene is still being built, so the object leaves it before it has woken. It
    // must still sleep until the scene is activated and then wake exactly once.
    DontDestroyOnLoad(kept);
  });
  SceneManager::RegisterScene("Next", [] { GameObject::Create("next"); });
  auto op = SceneManager::LoadSceneAsync("Keeper");
  op->SetAllowSceneActivation(false);
  Frames(2);
  EXPECT_EQ(journal.Count("kept.Awake"), 0);  // asleep while its scene waits
  op->SetAllowSceneActivation(true);
  Frames(2);
  EXPECT_EQ(journal.Count("kept.Awake"), 1);
  EXPECT_EQ(journal.Count("kept.Start"), 1);
  SceneManager::LoadSceneAsync("Next");
  Frames(2);
  EXPECT_EQ(journal.Count("kept.OnDestroy"), 0);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
}

TEST_F(SceneEdges, ObjectsMadeWhileResettingAreDestroyedWithTheirCallbacks) {
  // Carries its own journal pointer because a struct declared inside a function cannot reach the
  // fixture's members.
  struct Spawner : Behaviour {
    Journal* j;
    explicit Spawner(Journal* jj) : j(jj) {}
    void OnDestroy() override { GameObject::Create("late")->AddComponent<Recorder>(j, "late"); }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>(&journal);
  Runtime::Reset();
  // The late object first appears when the reset is already destroying things. It must get its
  // OnDestroy too and not be left alive or dropped in silence.
  EXPECT_EQ(journal.Count("late.OnDestroy"), 1);
  EXPECT_EQ(Runtime::LiveObjectCount(), 0);
}

}  // namespace

/*
 * Runs the engine frame by frame while game callbacks alter the object tree or load scenes, and
 * checks that the pass under way still reaches the right objects. A test builds objects, puts the
 * disruptive step into a Hook function, then triggers it by destroying, activating, loading or
 * resetting. Recorder components write their callbacks into the fixture's journal as
 * name.callback, and the assertions count those entries. The order inside a test matters: hooks
 * are filled before the frame or call that fires them, and the journal is cleared where earlier
 * frames would blur the count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

// Game callbacks that change the world while the engine is walking it: destroying, adding,
// reparenting or loading from inside the engine's own passes.
namespace {

// Passes four engine callbacks on to functions that a test fills in, and an empty one is skipped.
// Tests assign them after AddComponent has returned, so onAwake is of use only where Awake is
// still to come: under an inactive parent or inside a scene builder.
class Hook : public Behaviour {
 public:
  std::function<void(Hook&)> onStart, onDisable, onDestroy, onAwake;
  void Awake() override {
    if (onAwake) onAwake(*this);
  }
  void Start() override {
    if (onStart) onStart(*this);
  }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class Reentry : public testing_support::EngineFixture {
 protected:
  Journal journal;
};

TEST_F(Reentry, ObjectAdoptedByADyingObjectInOnDestroyGoesWithItProperly) {
  GameObject* outsider = GameObject::Create("outsider");
  outsider->AddComponent<Recorder>(&journal, "o");
  GameObject* dying = GameObject::Create("dying");
  // The outsider has its own life until this runs. Becoming a child of an object that is already
  // in its OnDestroy is the one thing that dooms it.
  dying->AddComponent<Hook>()->onDestroy = [outsider](Hook& h) { outsider->transform().SetParent(&h.transform()); };
  Frames(1);  // both started, the outsider runs every frame
  // A Ref can still be asked after its object is gone and then tests false, where the raw pointer
  // could no longer be used.
  Ref<GameObject> ref(outsider);

  Destroy(dying);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.Count("o.OnDisable"), 1);
  EXPECT_EQ(journal.Count("o.OnDestroy"), 1);
  journal.entries.clear();
  Frames(2);  // nothing left in the frame loop points at the freed outsider
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(Reentry, ChildMadeInOnDisableOfADyingObjectIsDestroyedToo) {
  GameObject* dying = GameObject::Create("dying");
  Ref<GameObject> late;
  // The child is made after its parent's destruction was asked for, so it has to share that fate
  // although it did not exist at the time of the request. Had it survived, the second frame below
  // would give it a Start and an Update.
  dying->AddComponent<Hook>()->onDisable = [&](Hook& h) {
    GameObject* c = GameObject::Create("late", &h.transform());
    c->AddComponent<Recorder>(&journal, "late");
    late = c;
  };
  Frames(1);
  Destroy(dying);
  Frames(2);
  EXPECT_FALSE(late);
  EXPECT_EQ(journal.Count("late.Start"), 0);
  EXPECT_EQ(journal.Count("late.Update"), 0);
}

TEST_F(Reentry, ComponentsAddedInOnDestroyDoNotBreakTheDestroy) {
  GameObject* dying = GameObject::Create("dying");
  dying->AddComponent<Hook>()->onDestroy = [&](Hook& h) {
    // Eight additions grow the object's components while its OnDestroy callbacks are being handed
    // out, so a walk that holds on to an iterator into a growing list would be left dangling. The
    // count of exactly 1 for "second" rules out both a skipped and a repeated callback.
    for (int i = 0; i < 8; ++i) h.gameObject().AddComponent<Recorder>(&journal, "added");
  };
  dying->AddComponent<Recorder>(&journal, "second");
  Frames(1);
  Destroy(dying);
  Frames(2);
  EXPECT_EQ(journal.Count("second.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("added.Update"), 0);
}

TEST_F(Reentry, StartThatLoadsASceneAtOnceDoesNotTouchTheObjectsItUnloaded) {
  SceneManager::RegisterScene("Next", [this] { GameObject::Create("next")->AddComponent<Recorder>(&journal, "n"); });
  GameObject* boot = GameObject::Create("boot");
  // The load replaces the scene that holds boot and other while boot's own Start is still on the
  // stack. The engine must come back from that call without going on to use either object.
  boot->AddComponent<Hook>()->onStart = [](Hook&) { SceneManager::LoadScene("Next"); };
  GameObject::Create("other")->AddComponent<Recorder>(&journal, "x");
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Next");
  EXPECT_EQ(journal.Count("n.Start"), 1);
  // How many updates fit into three frames is left open, as it depends on the frame in which the
  // new scene's object starts.
  EXPECT_GE(journal.Count("n.Update"), 1);
}

TEST_F(Reentry, AwakeThatLoadsASceneAtOnceDuringActivation) {
  SceneManager::RegisterScene("Final", [this] { GameObject::Create("final")->AddComponent<Recorder>(&journal, "f"); });
  SceneManager::RegisterScene("Boot", [] {
    // Filled in by the builder, before the scene is activated, so the function is in place when
    // Awake comes. It then asks for Final while the load of Boot is still activating its objects.
    GameObject::Create("boot")->AddComponent<Hook>()->onAwake = [](Hook&) { SceneManager::LoadScene("Final"); };
  });
  std::vector<std::string> loaded;
  // Notes the scene names in the order the event is raised. Final is asked for before Boot is
  // announced, yet the list must read Boot, Final, so the inner load may not announce itself
  // first.
  SceneManager::SceneLoaded().Add(
      Event<Scene&>::Handler::Keyed(&loaded, [&](Scene& s) { loaded.push_back(s.Name()); }));
  SceneManager::LoadScene("Boot");
  // No frame has run yet, so both loads are complete by the time the outer LoadScene returns.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Final");
  Frames(2);
  EXPECT_EQ(journal.Count("f.Start"), 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Final"}));  // one after the other, never nested
}

TEST_F(Reentry, ChildDetachedInOnDestroyGoesWithItsOldParent) {
  // Taken before either object exists, so an equal count at the end means that both were freed.
  const int64_t before = Runtime::LiveObjectCount();
  GameObject* dying = GameObject::Create("dying");
  GameObject* child = GameObject::Create("child", &dying->transform());
  child->AddComponent<Recorder>(&journal, "c");
  // Leaving the parent turns the child into a root of the scene. The check for an empty root list
  // below shows that it does not stay there.
  dying->AddComponent<Hook>()->onDestroy = [child](Hook&) { child->transform().SetParent(nullptr); };
  Frames(1);
  Ref<GameObject> ref(child);
  Destroy(dying);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.Count("c.OnDestroy"), 1);
  EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
  EXPECT_EQ(Runtime::LiveObjectCount(), before);  // freed, not left behind dead
}

TEST_F(Reentry, LoadInOnDestroyDuringResetIsDropped) {
  SceneManager::RegisterScene("Next", [this] { GameObject::Create("next")->AddComponent<Recorder>(&journal, "n"); });
  // The reset destroys this object, and its hook asks for a load in the middle of the teardown.
  // Object "b" shows that the teardown still reaches the others.
  GameObject::Create("a")->AddComponent<Hook>()->onDestroy = [](Hook&) { SceneManager::LoadScene("Next"); };
  GameObject::Create("b")->AddComponent<Recorder>(&journal, "b");
  Frames(1);
  Runtime::Reset();
  EXPECT_EQ(journal.Count("b.OnDestroy"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Empty");
  // Gives a load that had merely been put off the chance to show itself before the journal is
  // asked.
  Frames(2);
  EXPECT_EQ(journal.Count("n.Awake"), 0);
}

TEST_F(Reentry, ChildThatLeavesInAwakeDoesNotMakeItsSiblingMissActivation) {
  GameObject* parent = GameObject::Create("parent");
  // With the parent inactive, the children stay asleep and the hook can still be given its
  // onAwake.
  parent->SetActive(false);
  GameObject* leaver = GameObject::Create("leaver", &parent->transform());
  // With the leaver at position 0 and the sibling at 1, the departure moves the sibling to 0. A
  // walk by index that went on to 1 would pass it over.
  leaver->AddComponent<Hook>()->onAwake = [](Hook& h) { h.transform().SetParent(nullptr); };
  GameObject::Create("sibling", &parent->transform())->AddComponent<Recorder>(&journal, "s");
  parent->SetActive(true);
  EXPECT_EQ(journal.Count("s.Awake"), 1);
  EXPECT_EQ(journal.Count("s.OnEnable"), 1);
}

TEST_F(Reentry, ChildThatLeavesInOnDisableDoesNotMakeItsSiblingMissDeactivation) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* leaver = GameObject::Create("leaver", &parent->transform());
  // The same shift of positions as on activation, this time while the parent is being switched
  // off. The leaver ends up as a root, out of the inactive parent's reach.
  leaver->AddComponent<Hook>()->onDisable = [](Hook& h) { h.transform().SetParent(nullptr); };
  GameObject::Create("sibling", &parent->transform())->AddComponent<Recorder>(&journal, "s");
  Frames(1);
  parent->SetActive(false);
  EXPECT_EQ(journal.Count("s.OnDisable"), 1);
  // The frame before the deactivation has already recorded an update, which would spoil the count
  // of 0 below.
  journal.entries.clear();
  Frames(1);
  EXPECT_EQ(journal.Count("s.Update"), 0);  // an inactive object gets no callbacks
}

TEST_F(Reentry, ThrowingSceneLoadedHandlerIsLoggedAndTheFrameGoesOn) {
  SceneManager::RegisterScene("Next", [this] { GameObject::Create("next")->AddComponent<Recorder>(&journal, "n"); });
  SceneManager::SceneLoaded().Add(
      Event<Scene&>::Handler::Keyed(this, [](Scene&) { throw std::runtime_error("handler broke"); }));
  // The load is carried out during a frame, so the handler throws inside the frame loop and not in
  // this call. The operation must still end up done, and the new scene's object must start in the
  // frame after.
  auto op = SceneManager::LoadSceneAsync("Next");
  EXPECT_NO_THROW(Frames(1));
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(Logged(LogType::Exception, "handler broke"));
  Frames(1);
  EXPECT_EQ(journal.Count("n.Start"), 1);
}

TEST_F(Reentry, ThrowingMainThreadWorkIsLoggedAndTheRestOfTheQueueRuns) {
  std::vector<int> ran;
  // Both items are due in the same frame. The first one's exception must not take the second one
  // with it, hence the expected list of just 2.
  MainThread::Post([] { throw std::runtime_error("posted work broke"); });
  MainThread::Post([&ran] { ran.push_back(2); });
  EXPECT_NO_THROW(Frames(1));
  EXPECT_EQ(ran, (std::vector<int>{2}));
  EXPECT_TRUE(Logged(LogType::Exception, "posted work broke"));
}

}  // namespace

namespace {

struct Busy : engine::Behaviour {
  // Has no end of its own, so a started routine is still waiting whenever the reset comes.
  engine::Routine Loop() {
    for (;;) co_await engine::WaitForSeconds{0.05f};
  }
  void Start() override { StartCoroutine(Loop()); }
};

TEST_F(Reentry, ResetWithAHeldLoadDelayedDestroysAndRunningRoutinesLeavesACleanEngine) {
  SceneManager::RegisterScene("Held", [this] { GameObject::Create("held")->AddComponent<Recorder>(&journal, "h"); });
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Busy>();
  GameObject::Create("p")->AddComponent<Recorder>(&journal, "p");
  // Moved out of the active scene so that the reset has a persistent object to destroy as well.
  DontDestroyOnLoad(GameObject::Find("p"));
  // Three frames last about 0.05 s, so this destroy is still pending when the reset comes and must
  // not reach for the object afterwards.
  Destroy(a, 5.0f);
  auto op = SceneManager::LoadSceneAsync("Held");
  op->SetAllowSceneActivation(false);
  Frames(3);
  Runtime::Reset();
  EXPECT_EQ(Runtime::LiveObjectCount(), 0);
  EXPECT_EQ(journal.Count("p.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("h.Awake"), 0);  // never activated, so never woken
  // The operation handle outlives the reset. Letting it go now must not bring back the dropped
  // load, so Empty stays active.
  op->SetAllowSceneActivation(true);
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Empty");
  EXPECT_EQ(journal.Count("h.Awake"), 0);
}

}  // namespace

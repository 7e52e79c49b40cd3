/*
 * Pins down when engine objects wake, start, update, sleep and die, and what lookups, references
 * and reparenting do along the way. Most tests attach a Recorder, trigger one change, step frames
 * with the fixture's Frames and compare the order of entries in the shared journal. Some effects
 * come inside the call, such as Awake and OnEnable, while Start waits for a frame and destruction
 * for the end of one, so the place of each Frames call is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

class Lifecycle : public testing_support::EngineFixture {
 protected:
  Journal journal;
  // The builder makes a root and one child, each with its own Recorder, so entries show parent and
  // child apart as "t" and "t-child". It captures this for the journal, so it may run only while
  // the fixture lives; the tag is copied.
  void RegisterTemplate(const std::string& path, const std::string& tag) {
    Resources::RegisterTemplate(path, [this, tag] {
      GameObject* root = GameObject::Create(tag);
      root->AddComponent<Recorder>(&journal, tag);
      GameObject* child = GameObject::Create(tag + "-child", &root->transform());
      child->AddComponent<Recorder>(&journal, tag + "-child");
      return root;
    });
  }
};

// The root gets both Awake and OnEnable before the child gets either, rather than all Awakes
// first.
TEST_F(Lifecycle, InstantiateRunsAwakeAndOnEnableInsideTheCallAndStartLater) {
  RegisterTemplate("T", "t");
  GameObject* made = Instantiate(Resources::LoadTemplate("T"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"t.Awake", "t.OnEnable", "t-child.Awake", "t-child.OnEnable"}));
  Frames(1, 0.02f);  // one fixed step in this frame
  // Start comes before the object's first FixedUpdate and Update.
  const int start = journal.IndexOf("t.Start");
  // IndexOf gives -1 for a missing entry, which would pass the "less than" checks below, so Start
  // must be shown to exist first.
  ASSERT_GE(start, 0);
  EXPECT_LT(start, journal.IndexOf("t.FixedUpdate"));
  EXPECT_LT(start, journal.IndexOf("t.Update"));
  EXPECT_EQ(journal.Count("t.Start"), 1);
  Frames(3);
  EXPECT_EQ(journal.Count("t.Start"), 1);
}

// Normally AddComponent wakes a component at once. Inside a builder it must not, as the copy is
// not finished or placed yet.
TEST_F(Lifecycle, TemplateObjectsSleepWhileTheBuilderRuns) {
  bool awakeDuringBuild = false;
  Resources::RegisterTemplate("Sleepy", [&] {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>(&journal, "r");
    // Read right after AddComponent, when an early Awake would already be in the journal.
    awakeDuringBuild = !journal.entries.empty();
    return root;
  });
  Instantiate(Resources::LoadTemplate("Sleepy"), Vector3{1, 2, 3}, Quaternion::identity());
  EXPECT_FALSE(awakeDuringBuild);
  EXPECT_EQ(journal.Count("r.Awake"), 1);
}

// A missing template is a value that tests false, not an exception; instantiating it gives null
// and an error in the log.
TEST_F(Lifecycle, MissingTemplateIsEmptyAndInstantiateLogsInsteadOfCrashing) {
  Template missing = Resources::LoadTemplate("Nope");
  EXPECT_FALSE(missing);
  EXPECT_EQ(Instantiate(missing), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "empty"));
}

// No frame is stepped here: both hooks must have run before AddComponent returns.
TEST_F(Lifecycle, AddComponentOnALiveObjectWakesAtOnce) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Recorder>(&journal, "a");
  Ref<GameObject> ref(go);
  Frames(1);
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.Count("a.OnDisable"), 1);
  EXPECT_EQ(journal.Count("a.OnDestroy"), 1);
  EXPECT_LT(journal.IndexOf("a.OnDisable"), journal.IndexOf("a.OnDestroy"));
  // The count is of the whole runtime, so this relies on the test having started with no objects.
  EXPECT_EQ(Runtime::LiveObjectCount(), 0);
}

// Update destroys the object in the first of three frames. LateUpdate still runs in that frame and
// in no later one, hence exactly one entry.
TEST_F(Lifecycle, DestroyInsideUpdateStillLetsThisFrameFinish) {
  struct SelfDestroyer : Behaviour {
    Journal* j;
    explicit SelfDestroyer(Journal* jj) : j(jj) {}
    void Update() override { Destroy(&gameObject()); }
    void LateUpdate() override { j->entries.push_back("late"); }
  };
  GameObject::Create("go")->AddComponent<SelfDestroyer>(&journal);
  Frames(3);
  EXPECT_EQ(journal.Count("late"), 1);
}

TEST_F(Lifecycle, DestroyWithDelayWaitsInGameTime) {
  GameObject* go = GameObject::Create("go");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // At 60 frames a second, 29 frames are 0.483 s, just short of the delay, and 31 are 0.517 s,
  // just past it.
  Frames(29);
  EXPECT_TRUE(ref);
  Frames(2);
  EXPECT_FALSE(ref);
}

// A Ref must notice the death of its target whatever type it is held by, even an interface that
// does not derive from the engine's classes.
TEST_F(Lifecycle, RefOfComponentAndInterfaceFalseAfterDestroy) {
  struct Iface {
    virtual ~Iface() = default;
  };
  struct Impl : Behaviour, Iface {};
  GameObject* go = GameObject::Create("go");
  Impl* impl = go->AddComponent<Impl>();
  Ref<Impl> component(impl);
  // Iface is the second base, so this pointer differs from the component's own address; the Ref
  // cannot rely on comparing the two.
  Ref<Iface> iface(static_cast<Iface*>(impl));
  Ref<Behaviour> base = component;
  EXPECT_TRUE(component && iface && base);
  Destroy(impl);
  Frames(1);
  EXPECT_FALSE(component);
  EXPECT_FALSE(iface);
  EXPECT_FALSE(base);
  // Destroying a component leaves its object alive, so go can still be asked.
  EXPECT_EQ(go->GetComponent<Impl>(), nullptr);
  EXPECT_EQ(Ref<Impl>(), nullptr);
}

// Awake comes once in a lifetime, at the first activation, while OnEnable comes at each one. The
// state of the parent decides, though the child itself was never switched off.
TEST_F(Lifecycle, DeactivationCallsOnDisableAndAnObjectFirstActivatedLateGetsAwakeThen) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>(&journal, "c");
  EXPECT_TRUE(journal.entries.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Frames(1);
  parent->SetActive(false);
  EXPECT_EQ(journal.Count("c.OnDisable"), 1);
  // Emptied so that the two frames below prove that an inactive object gets no callback at all.
  journal.entries.clear();
  Frames(2);
  EXPECT_TRUE(journal.entries.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
  GameObject* go = GameObject::Create("go");
  // The object is put to sleep first because AddComponent on an active one would call OnEnable
  // before SetEnabled(false) could take hold.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&journal, "r");
  r->SetEnabled(false);
  go->SetActive(true);
  Frames(2);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"r.Awake"}));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal.Count("r.OnEnable"), 1);
  EXPECT_EQ(journal.Count("r.Start"), 1);
  EXPECT_GE(journal.Count("r.Update"), 1);
}

TEST_F(Lifecycle, ExecutionOrderGovernsStartAndUpdates) {
  // Made in the opposite order of their execution order.
  GameObject::Create("late")->AddComponent<Recorder>(&journal, "late", 10);
  GameObject::Create("default")->AddComponent<Recorder>(&journal, "default", 0);
  GameObject::Create("early")->AddComponent<Recorder>(&journal, "early", -10);
  Frames(1);
  for (const char* hook : {"Start", "Update", "LateUpdate"}) {
    SCOPED_TRACE(hook);
    const std::string h = hook;
    EXPECT_LT(journal.IndexOf("early." + h), journal.IndexOf("default." + h));
    EXPECT_LT(journal.IndexOf("default." + h), journal.IndexOf("late." + h));
  }
  journal.entries.clear();
  Frames(2);  // at least one fixed step
  EXPECT_LT(journal.IndexOf("early.FixedUpdate"), journal.IndexOf("late.FixedUpdate"));
}

TEST_F(Lifecycle, LookupsFindComponentsObjectsAndPaths) {
  struct Marker : Behaviour {};
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &a->transform());
  Marker* m = b->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  // The search upwards begins at the object itself, so b finds its own transform and not that of
  // a.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), &b->transform());
  // Find takes a path below the transform it is called on, so root is left out, whereas Path
  // starts with it.
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  EXPECT_EQ(root->transform().Find("a/x"), nullptr);
  EXPECT_EQ(b->Path(), "root/a/b");
  EXPECT_EQ(FindObjectOfType<Marker>(), m);
  EXPECT_EQ(GameObject::Find("b"), b);
  // Switching off a hides b as well, though b was not touched. Searches then skip it unless asked
  // to include inactive objects, as the true argument does.
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
}

// The world place stays and the local one is worked out anew: (12 - 10) / 2 gives a local x of 1.
// The world scale stays 1 although the parent's is 2.
TEST_F(Lifecycle, ReparentingKeepsWorldPoseAndFollowsActivity) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  child->transform().SetPosition({12, 4, 0});
  child->AddComponent<Recorder>(&journal, "c");
  // The new parent is inactive, so the move alone must disable the child.
  child->transform().SetParent(&parent->transform());
  EXPECT_EQ(journal.Count("c.OnDisable"), 1);
  const Vector3 p = child->transform().Position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(child->transform().LocalPosition().x, 1, 1e-4);
  EXPECT_NEAR(child->transform().LossyScale().x, 1, 1e-4);
  // A cycle is refused.
  parent->transform().SetParent(&child->transform());
  EXPECT_EQ(parent->transform().Parent(), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "descendant"));
}

}  // namespace

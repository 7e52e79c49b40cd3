// The lifecycle tells scene objects, transforms, behaviours and other components apart by the
// kind set where they are made; these check every kind through a plain Object pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The components here are made without arguments, so their hooks reach the current test's list
// through this pointer. It is null outside a test.
std::vector<std::string>* journal = nullptr;

// An interface first, so the behaviour part does not start where the object does.
struct Named {
  virtual ~Named() = default;
  virtual std::string Name() const = 0;
  // The string gives Named a size of its own, so the Behaviour part of Interfaced lies at some
  // distance from its start and a cast between them has to move the pointer.
  std::string padding = "moves the next base along";
};

class Interfaced : public Named, public Behaviour {
 public:
  std::string Name() const override { return "interfaced"; }
  void OnDisable() override { journal->push_back("interfaced.OnDisable"); }
  void OnDestroy() override { journal->push_back("interfaced.OnDestroy"); }
};

class Plain : public Behaviour {
 public:
  void OnDisable() override { journal->push_back("plain.OnDisable"); }
  void OnDestroy() override { journal->push_back("plain.OnDestroy"); }
};

// Has no behaviour hooks, so its destruction must leave the list empty.
class Data : public Component {};

class ObjectKind : public testing_support::EngineFixture {
 protected:
  std::vector<std::string> heard;
  void SetUp() override {
    // The base goes first here and in TearDown. There the pointer is cleared last, because hooks
    // run by the base teardown write through it without a null check.
    EngineFixture::SetUp();
    journal = &heard;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    journal = nullptr;
  }
};

TEST_F(ObjectKind, EachKindIsDestroyedAsWhatItIs) {
  GameObject* go = GameObject::Create("holder");
  auto* interfaced = go->AddComponent<Interfaced>();
  auto* plain = go->AddComponent<Plain>();
  auto* data = go->AddComponent<Data>();
  Frames(1);

  // The cast drops the static type, so Destroy has to find out from the object itself which kind
  // it was given.
  Object::Destroy(static_cast<Object*>(interfaced));
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"interfaced.OnDisable", "interfaced.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Interfaced>(), nullptr);
  // Only the named component may go; its neighbour on the same object must be the same instance as
  // before.
  ASSERT_EQ(go->GetComponent<Plain>(), plain);

  heard.clear();
  Object::Destroy(static_cast<Object*>(data));
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(go->GetComponent<Data>(), nullptr);
  EXPECT_EQ(go->Components().size(), 2u);  // the transform and the plain behaviour

  // A transform is refused: it goes with its object.
  Object::Destroy(static_cast<Object*>(&go->transform()));
  Frames(1);
  EXPECT_TRUE(Logged(LogType::Error, "Destroying a Transform is not allowed"));
  EXPECT_TRUE(go->IsAlive());

  // The object still holds its transform and Plain, yet the count falls by just one: components
  // are not counted.
  const auto before = Runtime::LiveObjectCount();
  Object::Destroy(static_cast<Object*>(go));
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"plain.OnDisable", "plain.OnDestroy"}));
  EXPECT_EQ(Runtime::LiveObjectCount(), before - 1);
}

TEST_F(ObjectKind, ABehaviourBehindAnInterfaceRunsItsHooksAndDiesWithItsTree) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  child->AddComponent<Interfaced>();
  root->SetActive(false);
  // No frame was stepped, so switching off the root disables the child's behaviour within the
  // call.
  EXPECT_EQ(heard, std::vector<std::string>{"interfaced.OnDisable"});
  root->SetActive(true);
  heard.clear();
  // Only the root is named; the child and its behaviour have to go along with it.
  Object::Destroy(root);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"interfaced.OnDisable", "interfaced.OnDestroy"}));
}

// Systems, looked up by a slot per type.
struct SecondSystem;
struct FirstSystem : EngineSystem {
  // Defined further down, once SecondSystem is complete, because its body looks that system up.
  ~FirstSystem() override;
};
struct SecondSystem : EngineSystem {
  ~SecondSystem() override {
    // Records whether the other system can still be found at this moment, which reveals the order
    // of destruction. The check guards against a system that dies after TearDown has cleared
    // journal.
    if (journal) journal->push_back(Runtime::TryGetSystem<FirstSystem>() ? "second sees first" : "second alone");
  }
};
FirstSystem::~FirstSystem() {
  if (journal) journal->push_back(Runtime::TryGetSystem<SecondSystem>() ? "first sees second" : "first alone");
}

TEST_F(ObjectKind, SystemsAreOnePerTypeUntilResetAndGoFirstMadeFirst) {
  EXPECT_EQ(Runtime::TryGetSystem<FirstSystem>(), nullptr);
  // GetSystem makes the system on first use and returns the same one afterwards; TryGetSystem only
  // looks and never makes one.
  FirstSystem& first = Runtime::GetSystem<FirstSystem>();
  EXPECT_EQ(&Runtime::GetSystem<FirstSystem>(), &first);
  EXPECT_EQ(Runtime::TryGetSystem<FirstSystem>(), &first);
  EXPECT_EQ(Runtime::TryGetSystem<SecondSystem>(), nullptr);
  SecondSystem& second = Runtime::GetSystem<SecondSystem>();
  // The two types are unrelated, so their addresses can be compared only as void pointers.
  EXPECT_NE(static_cast<void*>(&second), static_cast<void*>(&first));
  Runtime::Reset();
  // The first one made dies while the second still stands. By the time the second dies, the slot
  // of the first must already be empty, not left pointing at a dead system.
  EXPECT_EQ(heard, (std::vector<std::string>{"first sees second", "second alone"}));
  EXPECT_EQ(Runtime::TryGetSystem<FirstSystem>(), nullptr);
  EXPECT_EQ(Runtime::TryGetSystem<SecondSystem>(), nullptr);
}

}  // namespace

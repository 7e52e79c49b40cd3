#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  Event<int>* event = nullptr;
  void On(int v) { log->push_back(name + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
  void RemoveSelf(int v) {
    log->push_back(name + "once" + std::to_string(v));
    event->Remove(this, &Listener::RemoveSelf);
  }
};

TEST(Events, RaiseCallsInSubscriptionOrderAndRemoveTakesOffTheSameDelegate) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> e;
  e.Raise(0);  // nobody listening: harmless
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::Other);
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "aother1"}));
  log.clear();
  e.Remove(&a, &Listener::On);   // only a's On, not a's Other nor b's On
  e.Remove(&b, &Listener::Other);  // never added: harmless
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b2", "aother2"}));
}

TEST(Events, ChangesDuringARaiseWaitForTheNextRaise) {
  std::vector<std::string> log;
  Event<int> e;
  Listener once{&log, "x", &e}, late{&log, "late"}, removed{&log, "r"};
  struct Adder {
    Event<int>* e;
    Listener* late;
    Listener* removed;
    void Go(int) {
      e->Add(late, &Listener::On);
      e->Remove(removed, &Listener::On);
    }
  } adder{&e, &late, &removed};
  e.Add(&once, &Listener::RemoveSelf);
  e.Add(&adder, &Adder::Go);
  e.Add(&removed, &Listener::On);
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"xonce1", "r1"}));
  log.clear();
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
}

// A raise started inside another sees the list as it stands when it starts; the outer raise keeps
// the list it began with, however the inner one changed it.
TEST(Events, ARaiseInsideARaiseSeesTheListAsItStandsThen) {
  std::vector<std::string> log;
  Event<int> e;
  Listener late{&log, "late"}, gone{&log, "gone"};
  struct Nester {
    Event<int>* e;
    Listener* late;
    Listener* gone;
    void Go(int v) {
      if (v != 1) return;
      e->Add(late, &Listener::On);
      e->Remove(gone, &Listener::On);
      e->Raise(2);
      e->Add(gone, &Listener::On);  // back on, after the inner raise: only the next outer raise sees it
    }
  } nester{&e, &late, &gone};
  e.Add(&nester, &Nester::Go);
  e.Add(&gone, &Listener::On);
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late2", "gone1"}));
  log.clear();
  e.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"late3", "gone3"}));
  EXPECT_EQ(e.Count(), 3u);
}

// Handlers taken off during a raise stay off in every raise after it, and ones put on stay on.
TEST(Events, ChangesDuringARaiseLastBeyondTheNextRaise) {
  std::vector<std::string> log;
  Event<int> e;
  Listener once{&log, "x", &e}, keep{&log, "k"};
  e.Add(&once, &Listener::RemoveSelf);
  e.Add(&keep, &Listener::On);
  for (int i = 1; i <= 3; ++i) e.Raise(i);
  EXPECT_EQ(log, (std::vector<std::string>{"xonce1", "k1", "k2", "k3"}));
  EXPECT_FALSE(e.Contains(Event<int>::Handler(&once, &Listener::RemoveSelf)));
  EXPECT_EQ(e.Count(), 1u);
}

// A handler may clear or drop the very event it is called from; the raise finishes its list.
TEST(Events, ARaiseSurvivesItsEventBeingClearedOrDestroyed) {
  std::vector<std::string> log;
  auto e = std::make_unique<Event<int>>();
  Listener after{&log, "after"};
  struct Dropper {
    std::unique_ptr<Event<int>>* e;
    bool destroy;
    void Go(int) {
      if (destroy) e->reset(); else (*e)->Clear();
    }
  };
  for (const bool destroy : {false, true}) {
    log.clear();
    e = std::make_unique<Event<int>>();
    Dropper dropper{&e, destroy};
    e->Add(&dropper, &Dropper::Go);
    e->Add(&after, &Listener::On);
    e->Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after1"})) << "destroy " << destroy;
    if (!destroy) {
      EXPECT_EQ(e->Count(), 0u);
      e->Raise(2);
      EXPECT_EQ(log.size(), 1u);
    }
  }
}

// Copies are separate lists: changing one leaves the other as it was.
TEST(Events, ACopyIsAListOfItsOwn) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> e;
  e.Add(&a, &Listener::On);
  Event<int> copy = e;
  copy.Add(&b, &Listener::On);
  e.Remove(&a, &Listener::On);
  e.Raise(1);
  copy.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
  EXPECT_EQ(e.Count(), 0u);
  EXPECT_EQ(copy.Count(), 2u);
}

class EventLife : public testing_support::EngineFixture {};

TEST_F(EventLife, HandlerOnADestroyedComponentIsSkipped) {
  struct Comp : Behaviour {
    int* hits;
    explicit Comp(int* h) : hits(h) {}
    void On() { ++*hits; }
  };
  int hits = 0;
  Event<> e;
  GameObject* go = GameObject::Create("go");
  e.Add(go->AddComponent<Comp>(&hits), &Comp::On);
  e.Raise();
  Destroy(go);
  Frames(1);
  e.Raise();  // would touch freed memory if called
  EXPECT_EQ(hits, 1);
}

// Game code subscribes through interfaces its components implement; the handler still follows the
// component's life.
struct IHits {
  virtual ~IHits() = default;
  virtual void Hit(int v) = 0;
};

TEST_F(EventLife, HandlerBoundThroughAnInterfaceOfADestroyedComponentIsSkipped) {
  struct Comp : Behaviour, IHits {
    int* hits;
    explicit Comp(int* h) : hits(h) {}
    void Hit(int v) override { *hits += v; }
  };
  int hits = 0;
  Event<int> e;
  GameObject* go = GameObject::Create("go");
  IHits* target = go->AddComponent<Comp>(&hits);
  e.Add(target, &IHits::Hit);
  e.Raise(1);
  Destroy(go);
  Frames(1);
  e.Raise(1);  // would touch freed memory if called
  EXPECT_EQ(hits, 1);
}

}  // namespace

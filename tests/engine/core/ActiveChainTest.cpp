/*
 * Puts a small tree of objects through scripted changes and compares each reported active state
 * with one worked out afresh from the parents. Each case rebuilds the same tree, then runs its
 * steps in order, with a comparison right after the step and another a frame later. The steps
 * reach the objects through World, because the table of cases is built before the objects exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The active state an object reports, however it keeps it, must equal a walk up its parents.
class ActiveChain : public testing_support::EngineFixture {
 protected:
  // Starts as the chain root, a, b, c, with other standing apart. The pointers don't own the
  // objects: once a step has destroyed b, later steps must not use b or c.
  struct World {
    GameObject *root, *a, *b, *c, *other;
  };

  // An object is active when it and each of its parents are switched on. With a off, c counts as
  // inactive though its own switch is on. A destroyed object counts as inactive before its parents
  // are looked at.
  static bool Walked(const GameObject* o) {
    if (!o->IsAlive()) return false;
    for (; o; o = o->Parent()) {
      if (!o->ActiveSelf()) return false;
    }
    return true;
  }
  // Lists a parent before its children.
  static void Collect(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (int i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i), out);
  }
  // Gathers the objects anew on each call, since steps move, make and destroy them. That is how
  // the object named late gets compared without a pointer in World.
  void ExpectAllMatch(const World& w, const std::string& step) {
    std::vector<GameObject*> all;
    Collect(w.root, all);
    Collect(w.other, all);
    for (GameObject* o : all) EXPECT_EQ(o->ActiveInHierarchy(), Walked(o)) << step << ": " << o->Path();
  }
};

TEST_F(ActiveChain, EqualsAFreshWalkAfterEveryChange) {
  using Step = std::function<void(World&)>;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"deactivate a middle link, then its parent, then wake both",
       {[](World& w) { w.a->SetActive(false); }, [](World& w) { w.root->SetActive(false); },
        [](World& w) { w.a->SetActive(true); }, [](World& w) { w.root->SetActive(true); }}},
      {"move a branch under an inactive object and back",
       {[](World& w) { w.other->SetActive(false); },
        [](World& w) { w.b->transform().SetParent(&w.other->transform()); },
        [](World& w) { w.b->transform().SetParent(&w.root->transform()); },
        [](World& w) { w.other->SetActive(true); }}},
      {"move an inactive branch out to the root of the scene",
       {[](World& w) { w.a->SetActive(false); }, [](World& w) { w.b->transform().SetParent(nullptr); },
        [](World& w) { w.b->transform().SetParent(&w.a->transform()); }}},
      {"move an ancestor, not the object itself",
       {[](World& w) { w.other->SetActive(false); },
        [](World& w) { w.a->transform().SetParent(&w.other->transform()); },
        [](World& w) { w.other->SetActive(true); }}},
      {"destroy a link of the chain",
       {[](World& w) { Destroy(w.b); }, [](World& w) { w.root->SetActive(false); },
        [](World& w) { w.root->SetActive(true); }}},
      {"a child made under an inactive parent",
       {[](World& w) { w.c->SetActive(false); }, [](World& w) { GameObject::Create("late", &w.c->transform()); },
        [](World& w) { w.c->SetActive(true); }}},
  };
  for (const Case& k : cases) {
    // Clears away the previous case's objects, so the pointers in World are filled again before a
    // step uses them.
    Runtime::Reset();
    World w;
    w.root = GameObject::Create("root");
    w.a = GameObject::Create("a", &w.root->transform());
    w.b = GameObject::Create("b", &w.a->transform());
    w.c = GameObject::Create("c", &w.b->transform());
    w.other = GameObject::Create("other");
    ExpectAllMatch(w, std::string(k.name) + " at the start");
    int n = 0;
    for (const Step& step : k.steps) {
      step(w);
      ExpectAllMatch(w, std::string(k.name) + " step " + std::to_string(++n));
      // A destroy is carried out when a frame runs, so the state is compared on both sides of that
      // moment.
      Frames(1);
      ExpectAllMatch(w, std::string(k.name) + " step " + std::to_string(n) + " a frame later");
    }
  }
}

}  // namespace

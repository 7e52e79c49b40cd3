/*
 * Checks the lists on which transforms report their moves. A write to a transform that is watched,
 * or has a watched one below it, enters the written transform on a list, and TakeMoved hands that
 * list over and empties it. Each MoveList has its own watches and entries. The tests write to
 * small hierarchies and compare what is taken, order included.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformWatch : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The lists are shared by all transforms, so anything entered earlier would turn up in a
    // test's first comparison. Taking one list leaves the other alone, so both are emptied.
    Transform::TakeMoved();
    Transform::TakeMoved(MoveList::Drawing);
  }
  // Reading empties the list, so a second call with no write in between gives an empty result; the
  // tests use that to show nothing was left behind.
  static std::vector<Transform*> Moved() {
    std::vector<Transform*> out;
    for (auto& t : Transform::TakeMoved()) out.push_back(t.Get());
    return out;
  }
};

TEST_F(TransformWatch, WritesAboveOrOnAWatchedTransformAreReportedOnceEach) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  GameObject* other = GameObject::Create("other", &root->transform());
  leaf->transform().AddWatch();

  other->transform().SetLocalPosition({1, 0, 0});  // beside the watched one: not reported
  EXPECT_TRUE(Moved().empty());

  root->transform().SetPosition({0, 1, 0});
  root->transform().Rotate({0, 0, 10});
  leaf->transform().SetLocalScale({2, 2, 2});
  // The root was written twice but stands once, at the place of its first write. The leaf is there
  // for its own write: transforms that merely move along with a written ancestor are not entered,
  // so an entry stands for the whole subtree below it.
  EXPECT_EQ(Moved(), (std::vector<Transform*>{&root->transform(), &leaf->transform()}));
  EXPECT_TRUE(Moved().empty());

  // With the last watch below it gone, the root must lose its mark too, or its next write would
  // still be reported.
  leaf->transform().RemoveWatch();
  root->transform().SetPosition({0, 2, 0});
  EXPECT_TRUE(Moved().empty());
  EXPECT_FALSE(root->transform().HasWatchedInSubtree());
}

TEST_F(TransformWatch, ReparentingCarriesTheWatchesToTheNewAncestors) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* child = GameObject::Create("child", &a->transform());
  child->transform().AddWatch();
  child->transform().SetParent(&b->transform());
  EXPECT_FALSE(a->transform().HasWatchedInSubtree());
  EXPECT_TRUE(b->transform().HasWatchedInSubtree());
  EXPECT_EQ(Moved(), (std::vector<Transform*>{&child->transform()}));  // the move itself counts
  a->transform().SetPosition({5, 0, 0});
  EXPECT_TRUE(Moved().empty());
  b->transform().SetPosition({5, 0, 0});
  EXPECT_EQ(Moved(), (std::vector<Transform*>{&b->transform()}));
}

TEST_F(TransformWatch, EachListHasItsOwnWatchesAndHandsOverOnlyItsOwnMoves) {
  // Like the fixture's Moved, but for a chosen list. Each call empties that list, so the order of
  // the checks below is part of the test.
  auto moved = [](MoveList list) {
    std::vector<Transform*> out;
    for (auto& t : Transform::TakeMoved(list)) out.push_back(t.Get());
    return out;
  };
  GameObject* root = GameObject::Create("root");
  GameObject* drawn = GameObject::Create("drawn", &root->transform());
  GameObject* both = GameObject::Create("both", &root->transform());
  GameObject* elsewhere = GameObject::Create("elsewhere");
  drawn->transform().AddWatch(MoveList::Drawing);
  both->transform().AddWatch(MoveList::Drawing);
  // Without an argument the watch goes to the Simulation list, so this object is now watched on
  // both.
  both->transform().AddWatch();

  drawn->transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(moved(MoveList::Simulation).empty());
  root->transform().SetPosition({0, 1, 0});
  // Taking one list leaves the other's entries, and their once-only marks, as they were.
  EXPECT_EQ(moved(MoveList::Simulation), (std::vector<Transform*>{&root->transform()}));
  root->transform().SetPosition({0, 2, 0});
  // Drawing has not been taken since the first write, so it holds drawn and then root, once for
  // its two writes. Simulation was taken between those two, so the second one entered root there
  // afresh.
  EXPECT_EQ(moved(MoveList::Drawing), (std::vector<Transform*>{&drawn->transform(), &root->transform()}));
  EXPECT_EQ(moved(MoveList::Simulation), (std::vector<Transform*>{&root->transform()}));

  // Both watches travel with the object. The old root still has a Drawing watch below it, through
  // drawn, but none for Simulation.
  both->transform().SetParent(&elsewhere->transform());
  EXPECT_TRUE(elsewhere->transform().HasWatchedInSubtree(MoveList::Drawing));
  EXPECT_TRUE(elsewhere->transform().HasWatchedInSubtree(MoveList::Simulation));
  both->transform().RemoveWatch(MoveList::Drawing);
  EXPECT_FALSE(elsewhere->transform().HasWatchedInSubtree(MoveList::Drawing));
  EXPECT_TRUE(elsewhere->transform().HasWatchedInSubtree());
  EXPECT_TRUE(root->transform().HasWatchedInSubtree(MoveList::Drawing));
  EXPECT_FALSE(root->transform().HasWatchedInSubtree());
  // Throws away what the change of parent entered, so that only the next write is compared.
  moved(MoveList::Drawing);
  moved(MoveList::Simulation);
  elsewhere->transform().SetPosition({3, 0, 0});
  EXPECT_TRUE(moved(MoveList::Drawing).empty());
  EXPECT_EQ(moved(MoveList::Simulation), (std::vector<Transform*>{&elsewhere->transform()}));
}

TEST_F(TransformWatch, ADestroyedMovedTransformIsHandedOverAsAnEmptyRef) {
  GameObject* go = GameObject::Create("go");
  go->transform().AddWatch();
  go->transform().SetPosition({1, 1, 1});
  Destroy(go);
  Frames(1);
  // Destroying a transform does not take its entry off the list: the count stays at one and the
  // reference tests false. Whoever takes a list has to test each entry before using it.
  auto moved = Transform::TakeMoved();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_FALSE(moved[0]);
}

}  // namespace

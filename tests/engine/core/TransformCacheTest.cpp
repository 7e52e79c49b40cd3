/*
 * Checks that the world poses kept by transforms equal those worked out anew from the local
 * values. Fresh is the reference: it walks up the parents and does not ask for a kept pose. The
 * main test builds a small hierarchy for each case, reads the poses so that they are kept, makes
 * one change and compares. The read before the change matters, since without it a change that
 * failed to mark a kept pose as stale could go unnoticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The world pose worked out from nothing: one walk up the parents, the sums of a kept pose.
WorldPose Fresh(const Transform& t) {
  // Only local values and the parent link are read here, so a stale kept pose cannot find its way
  // into the reference.
  const Transform* parent = t.Parent();
  if (!parent) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  const WorldPose p = Fresh(*parent);
  // The parent's scale applies first, then its rotation, then its position. For mid under root,
  // {0.5, -1, 2} scaled by {1, -2, 0.5} is {0.5, 2, 1}, which is then turned and moved by {1, 2,
  // 3}. Keep the order of the sums: regrouped float arithmetic can differ in the last bits. Scales
  // are multiplied axis by axis, so the shear of a turned child under an uneven scale is not
  // represented.
  return {p.position + p.rotation * Vector3::Scale(p.scale, t.LocalPosition()), p.rotation * t.LocalRotation(),
          Vector3::Scale(p.scale, t.LocalScale())};
}

// Undoes the mapping in reverse: takes off the position, turns back, then divides by the scale. An
// axis scaled to zero cannot be undone and gives 0 instead of an infinity or a NaN; the case with
// zero scale above depends on this.
Vector3 FreshInverse(const Transform& t, Vector3 world) {
  const WorldPose w = Fresh(t);
  const Vector3 v = Quaternion::Inverse(w.rotation) * (world - w.position);
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, w.scale.x), div(v.y, w.scale.y), div(v.z, w.scale.z)};
}

// Moves its object's children away when the object goes.
class Rescuer : public Behaviour {
 public:
  Transform* to = nullptr;
  // Takes child 0 each time instead of counting up, because every child moved away shortens the
  // list. The target must be set before the object goes and must not be this object itself, or the
  // loop would not end.
  void OnDestroy() override {
    while (transform().ChildCount() > 0) transform().GetChild(0)->SetParent(to);
  }
};

// root > mid > (leaf > tip, twin), and a second root `other`, all turned, scaled and moved.
class TransformCache : public testing_support::EngineFixture {
 public:
  using EngineFixture::Frames;
  void SetUp() override {
    EngineFixture::SetUp();
    Build();
  }
  // Runs in SetUp and again for each case after a reset. The old pointers are simply overwritten,
  // as the objects belong to the runtime. The uneven and negative scales together with the odd
  // angles make a wrong order of scaling and turning show up in the numbers.
  void Build() {
    root = Make("root", nullptr, {1, 2, 3}, {10, 70, -30}, {1, -2, 0.5f});
    mid = Make("mid", root, {0.5f, -1, 2}, {-40, 5, 120}, {3, 1, 2});
    leaf = Make("leaf", mid, {-2, 0.25f, 1}, {0, 90, 15}, {0.5f, 0.5f, 4});
    tip = Make("tip", leaf, {0.1f, 0.2f, 0.3f}, {33, -12, 7}, {1, 1, 1});
    twin = Make("twin", mid, {4, 0, -1}, {0, 0, 45}, {2, 2, 2});
    other = Make("other", nullptr, {-7, 3, 11}, {5, -50, 25}, {1.5f, 0.75f, 1});
  }
  Transform* Make(const std::string& name, Transform* parent, Vector3 p, Vector3 e, Vector3 s) {
    // The pose is written as local values once the object is already under its parent, so the
    // numbers given mean the same whatever the parent's pose.
    Transform& t = GameObject::Create(name, parent)->transform();
    t.SetLocalPosition(p);
    t.SetLocalEulerAngles(e);
    t.SetLocalScale(s);
    return &t;
  }
  // Every live transform's kept pose and the points it maps against a fresh walk, bit for bit.
  void ExpectAllFresh(const std::string& when) {
    for (Transform* t : {root, mid, leaf, tip, twin, other}) {
      // A case that destroys objects sets their pointers to null, and those are left out.
      if (!t) continue;
      const WorldPose want = Fresh(*t);
      const std::string where = when + ": " + t->gameObject().Name();
      EXPECT_EQ(t->Position(), want.position) << where;
      EXPECT_EQ(t->Rotation(), want.rotation) << where;
      EXPECT_EQ(t->LossyScale(), want.scale) << where;
      const Vector3 point{0.7f, -1.3f, 2.9f};
      EXPECT_EQ(t->TransformPoint(point), want.position + want.rotation * Vector3::Scale(want.scale, point)) << where;
      EXPECT_EQ(t->InverseTransformPoint(point), FreshInverse(*t, point)) << where;
      EXPECT_EQ(t->Forward(), want.rotation * Vector3::forward()) << where;
    }
  }
  void ReadAll() {
    for (Transform* t : {root, mid, leaf, tip, twin, other}) {
      // Read for its effect alone: it brings the kept pose up to date, so that the coming change
      // has something to make stale.
      if (t) t->Position();
    }
  }

  Transform* root = nullptr;
  Transform* mid = nullptr;
  Transform* leaf = nullptr;
  Transform* tip = nullptr;
  Transform* twin = nullptr;
  Transform* other = nullptr;
};

TEST_F(TransformCache, KeptPosesMatchAFreshWalkAfterEveryKindOfChange) {
  struct Case {
    const char* name;
    // The changes reach the fixture through a reference to TransformCache, which is why its
    // members, Frames included, are public: a derived test class may not use protected ones
    // through a reference to its base.
    std::function<void(TransformCache&)> change;
  };
  const std::vector<Case> cases = {
      {"local position of itself", [](TransformCache& f) { f.tip->SetLocalPosition({9, 8, 7}); }},
      {"local rotation of the parent", [](TransformCache& f) { f.leaf->SetLocalRotation(Quaternion::Euler(1, 2, 3)); }},
      {"local scale of the grand-parent", [](TransformCache& f) { f.mid->SetLocalScale({-1, 2, 0.25f}); }},
      {"zero scale above", [](TransformCache& f) { f.mid->SetLocalScale({0, 1, 1}); }},
      {"world position of the root", [](TransformCache& f) { f.root->SetPosition({-4, 4, 40}); }},
      {"world rotation of a middle one", [](TransformCache& f) { f.mid->SetRotation(Quaternion::Euler(0, -90, 10)); }},
      {"translate and rotate in both spaces", [](TransformCache& f) {
         // Four writes at three depths with no read by the test between them, so later ones land
         // on transforms that are already stale.
         f.root->Translate({1, 0, 0});
         f.leaf->Translate({0, 1, 0}, Space::World);
         f.mid->Rotate({0, 30, 0});
         f.root->Rotate({15, 0, 0}, Space::World);
       }},
      {"look at", [](TransformCache& f) { f.leaf->LookAt({100, -5, 3}); }},
      {"world position of a child", [](TransformCache& f) { f.tip->SetPosition({0, 0, 0}); }},
      {"moved to another parent, world pose kept", [](TransformCache& f) { f.leaf->SetParent(f.other); }},
      {"moved to another parent, local pose kept", [](TransformCache& f) { f.leaf->SetParent(f.other, false); }},
      {"moved to the root, world pose kept", [](TransformCache& f) { f.mid->SetParent(nullptr); }},
      {"a root moved under another", [](TransformCache& f) { f.other->SetParent(f.tip, false); }},
      {"moved while stale, then written above", [](TransformCache& f) {
         f.mid->SetLocalPosition({3, 3, 3});  // leaf and tip stale, not read
         // The leaf leaves mid while its pose is still stale. From here a write to mid must no
         // longer affect it, while a write to its new parent must.
         f.leaf->SetParent(f.other, false);
         f.mid->SetLocalPosition({4, 4, 4});
         f.other->SetLocalScale({2, 2, 2});
       }},
      {"read in part between writes", [](TransformCache& f) {
         f.root->SetLocalPosition({0, 5, 0});
         f.tip->Position();  // brings root, mid, leaf and tip up to date, not twin
         f.mid->SetLocalRotation(Quaternion::Euler(0, 0, 90));
         // Brings mid and twin up to date but leaves leaf and tip stale, so the write to root
         // meets a subtree that is partly current and partly stale.
         f.twin->Position();
         f.root->SetLocalScale({2, 2, 2});
       }},
      {"sibling order changed", [](TransformCache& f) {
         // Sibling order does not enter into a pose; what is tested is that the write to mid still
         // reaches both children once they have changed places.
         f.twin->SetAsFirstSibling();
         f.mid->SetLocalPosition({1, 1, 1});
       }},
      {"a refused cycle", [](TransformCache& f) { f.root->SetParent(f.tip); }},
      {"a child destroyed, then the parent written", [](TransformCache& f) {
         // The frame stepped below lets the destruction take place before the parent is written,
         // so the write runs over a list of children that has lost one.
         Destroy(&f.twin->gameObject());
         f.twin = nullptr;
         f.Frames(1);
         f.mid->SetLocalPosition({2, 0, 0});
       }},
      {"a parent destroyed, its children moved away as it goes", [](TransformCache& f) {
         // The target has to be in place before Destroy, since OnDestroy reads it. Afterwards both
         // the old and the new parent of the moved children are written, and only root and other
         // are left to compare.
         f.mid->gameObject().AddComponent<Rescuer>()->to = f.other;
         Destroy(&f.mid->gameObject());
         f.Frames(1);
         f.root->SetLocalPosition({5, 5, 5});
         f.other->SetLocalPosition({6, 6, 6});
         // What was moved out of a dying object goes with it.
         f.mid = f.leaf = f.tip = f.twin = nullptr;
       }},
  };
  for (const Case& c : cases) {
    // Cases move, destroy and null the fixture's transforms, so each starts from a new hierarchy.
    Runtime::Reset();
    Build();
    ReadAll();
    c.change(*this);
    ExpectAllFresh(c.name);
  }
}

TEST_F(TransformCache, AnObjectMadeUnderAWrittenParentStartsFromItsParentsPose) {
  ReadAll();
  // Makes tip stale as well, so the new object is created under a parent whose kept pose is out of
  // date.
  leaf->SetLocalPosition({1, 1, 1});
  Transform* late = Make("late", tip, {2, 0, 0}, {0, 10, 0}, {1, 1, 1});
  const WorldPose want = Fresh(*late);
  EXPECT_EQ(late->Position(), want.position);
  EXPECT_EQ(late->Rotation(), want.rotation);
  // The new object has been read by now, so its pose is kept; this write, four levels above it,
  // must make it stale like the older ones.
  root->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(late->Position(), Fresh(*late).position);
}

}  // namespace

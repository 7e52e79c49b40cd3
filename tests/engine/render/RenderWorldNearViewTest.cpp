/*
 * Checks that RenderWorld::NearView, which searches an index, loses no renderer that a walk over
 * the whole list would draw. The fixture builds a long course along z, and ExpectSameAsWalk puts
 * both lists through one visibility filter from several camera places and compares the results,
 * order included. The main test searches once before a change and again after it, so an index that
 * misses the change still holds the old places and fails. The second test makes its changes before
 * the first search. Positions are picked to land near the camera's fixed z values, where a wrongly
 * filed renderer shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/CameraView.h"
#include "engine/render/Interpolation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Adds a box in Update and moves another, as game code does mid-frame.
class Builder : public Behaviour {
 public:
  // May stay null, in which case only the new box is made. It must be set before the first Update,
  // which is the only one that does anything.
  GameObject* moves = nullptr;
  GameObject* built = nullptr;
  void Update() override {
    // Without this guard each further frame would add another box and pull the moved one back.
    if (built) return;
    built = GameObject::Create("built");
    // The new box lands 5 units from the camera place at z 910, and the moved one below lands 2
    // units from the place at z 1212, so both matter to the check.
    built->transform().SetPosition({0, 2, 905});
    built->AddComponent<MeshRenderer>()->SetMesh(Meshes::Box());
    if (moves) moves->transform().SetPosition({-4, 0, 1210});
  }
};

// Jumps far along the course each physics step, so that drawn between steps it is far from both.
class Hopper : public Behaviour {
 public:
  void FixedUpdate() override { transform().SetPosition(transform().Position() + Vector3{0, 0, 400}); }
};

// A long course of boxes, rotated, scaled and nested, seen from a camera looking along -x: what
// the index finds near the view, put through the mesh pass's own test, must be what that test
// gives for every renderer, in the same order.
class NearViewTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The main test calls SetUp once per case on the same fixture object, so pointers to the
    // former scene's objects have to go before new ones are added.
    boxes_.clear();
    parts_.clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetRotation(Quaternion::LookRotation({-1, 0, 0}));
    camera_ = cam->AddComponent<Camera>();
    camera_->SetIsMainCamera(true);
    // From x 40 the view ends at x -110, so even the row of boxes at x -90 is within reach.
    camera_->SetFarClipPlane(150.0f);
    const float depths[] = {0.0f, -8.0f, 6.0f, -90.0f};
    // Boxes stand 7.3 apart, so box i is at z 7.3 * i: box 125 at 912.5, close to the camera place
    // at 910, and the last, box 239, at 1744.7.
    for (int i = 0; i < 240; ++i) {
      GameObject* box = Box("box", {depths[i % 4], static_cast<float>(i % 5) * 3.0f, static_cast<float>(i) * 7.3f});
      // Bounds that straddle cells: long ones, and turned ones.
      if (i % 7 == 0) box->transform().SetLocalScale({1, 1, 30});
      if (i % 11 == 0) box->transform().SetEulerAngles({0, 35, 20});
      boxes_.push_back(box);
    }
    // Runs from z -1200 to 2800, past each fixed camera place but 9000, so one renderer has to be
    // found from far apart places.
    Box("street", {0, -1, 800})->transform().SetLocalScale({10, 1, 4000});
    // Is registered like the others but has nothing to draw, so Drawn has to drop it from both
    // lists.
    GameObject* empty = GameObject::Create("no mesh");
    empty->AddComponent<MeshRenderer>();
    rig_ = GameObject::Create("rig");
    rig_->transform().SetPosition({0, 4, 300});
    for (int i = 0; i < 6; ++i) {
      GameObject* part = Box("part", {0, 0, 0}, &rig_->transform());
      // Replaces the world position given by Box with one relative to the rig, which puts the
      // parts at z 300 to 325 in steps of 5.
      part->transform().SetLocalPosition({0, static_cast<float>(i), static_cast<float>(i) * 5.0f});
      parts_.push_back(part);
    }
  }

  static GameObject* Box(const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    go->AddComponent<MeshRenderer>()->SetMesh(Meshes::Box());
    return go;
  }

  // Fetched on each call, so no reference is kept across the TearDown and SetUp between cases.
  static RenderWorld& World() { return Runtime::GetSystem<RenderWorld>(); }

  // The renderers of a list that the mesh pass would draw, in the list's order.
  static std::vector<MeshRenderer*> Drawn(const std::vector<MeshRenderer*>& list, const ViewState& view) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : list) {
      if (!r->GetMesh() || !r->IsActiveAndEnabled()) continue;
      // Uses the pose the renderer is drawn at, not its live transform; the two differ while it is
      // interpolated between physics steps.
      const Bounds b = r->WorldBounds(r->DrawnPose());
      if (view.BoxVisible(b.center, b.extents)) out.push_back(r);
    }
    return out;
  }

  void ExpectSameAsWalk(const char* what) {
    for (float z : {-400.0f, 0.0f, 300.0f, 910.0f, 1212.0f, 1745.0f, 9000.0f, lookAlso_}) {
      camera_->transform().SetPosition({40, 6, z});
      const ViewState view = MainCameraView(540, 960);
      const std::vector<MeshRenderer*> near = World().NearView(view);
      const auto& all = World().Renderers();
      // Runs before Drawn follows any pointer: a failed ASSERT leaves the function, so an entry
      // that is no longer registered is reported and not dereferenced.
      for (MeshRenderer* r : near) ASSERT_NE(std::find(all.begin(), all.end(), r), all.end()) << what << ": not registered";
      // NearView may return extra renderers, since the filter removes them. A missing one or a
      // different order makes the vectors unequal.
      EXPECT_EQ(Drawn(near, view), Drawn(all, view)) << what << ", camera at z " << z;
      // Guards against an index that passes by returning everything. With all 248 renderers of the
      // fresh scene registered, at most 61 may come back. The size condition skips the check once
      // the boxes are destroyed.
      if (z == 910.0f && all.size() > 100) {
        EXPECT_LT(near.size() * 4, all.size()) << what << ": the index left most in";
      }
    }
  }

  float lookAlso_ = 50.0f;  // one more place the camera looks from
  Camera* camera_ = nullptr;
  std::vector<GameObject*> boxes_;
  GameObject* rig_ = nullptr;
  std::vector<GameObject*> parts_;
};

// Each case has its own scene, so no change builds on an earlier one. The lambdas read the
// fixture's members when they run, and so see the objects of the latest SetUp.
TEST_F(NearViewTest, FindsWhatTheWalkDrawsThroughEveryKindOfChange) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing changed", [] {}},
      {"boxes moved along the course, near and far",
       [this] {
         // Three kinds of move: from z 21.9 to a far place, by half a unit, and from 912.5 back to
         // the start of the course.
         boxes_[3]->transform().SetPosition({0, 0, 1215});
         boxes_[4]->transform().Translate({0, 0, 0.5f});
         boxes_[125]->transform().SetLocalPosition({-5, 3, 0});
       }},
      {"a parent moved its children far along",
       [this] { rig_->transform().SetPosition({0, 4, 1740}); }},
      {"a parent turned and grew",
       [this] {
         // The turn swings the parts' spacing from z to x and the scale triples it, so the
         // outermost part ends 75 units from the rig along x.
         rig_->transform().SetPosition({0, 4, 905});
         rig_->transform().SetEulerAngles({0, 90, 0});
         rig_->transform().SetLocalScale({3, 3, 3});
       }},
      {"a box moved under the rig and one back out",
       [this] {
         boxes_[10]->transform().SetParent(&rig_->transform(), false);
         parts_[2]->transform().SetParent(nullptr, true);
         // Moved after both changes of parent, so the box that joined has to follow the rig and
         // the part that left has to stay.
         rig_->transform().SetPosition({0, 0, 1205});
       }},
      {"deactivated, moved while inactive, activated",
       [this] {
         // Box 20 and the rig stay inactive and must not be drawn, even with the rig now near a
         // camera place; box 21 comes back and must be found where it was moved meanwhile.
         boxes_[20]->SetActive(false);
         boxes_[21]->SetActive(false);
         boxes_[21]->transform().SetPosition({0, 0, 912});
         boxes_[21]->SetActive(true);
         rig_->SetActive(false);
         rig_->transform().SetPosition({0, 0, 920});
       }},
      {"a renderer disabled, moved and enabled",
       [this] {
         auto* r = boxes_[30]->GetComponent<MeshRenderer>();
         r->SetEnabled(false);
         boxes_[30]->transform().SetPosition({0, 0, 1750});
         r->SetEnabled(true);
         boxes_[31]->GetComponent<MeshRenderer>()->SetEnabled(false);
       }},
      {"destroyed, parent and child",
       [this] {
         Destroy(boxes_[125]);
         Destroy(rig_);
         // Moves the rig after Destroy but before the frame that completes it, so the index gets a
         // change for objects about to vanish.
         rig_->transform().SetPosition({0, 0, 911});
         Frames(1);
       }},
      {"added and moved in the middle of a frame",
       [this] {
         auto* builder = GameObject::Create("builder")->AddComponent<Builder>();
         builder->moves = boxes_[40];
         Frames(1);
       }},
      {"a mesh and a scale changed",
       [this] {
         // Box 126 is one of those stretched 30 times along z, so the 300 long tube spans 9000
         // units, from z 919.8 to 9919.8, and passes the camera place at 9000.
         boxes_[126]->GetComponent<MeshRenderer>()->SetMesh(Meshes::SharedTube({{0, 0, 0}, {0, 0, 300}}, 1.0f));
         // Now reaches 300 units either way from z 927.1, so it spans 627.1 to 1227.1 and passes
         // the places at 910 and 1212.
         boxes_[127]->transform().SetLocalScale({1, 1, 600});
         boxes_[7]->transform().SetEulerAngles({0, 90, 0});  // its long side now across the course
       }},
      {"a chain interpolated, moved, and no longer interpolated",
       [this] {
         Interpolation::SetInterpolated(rig_->transform(), true);
         Frames(3);
         rig_->transform().SetPosition({0, 4, 1208});
         Frames(1);
         ExpectSameAsWalk("while interpolated");
         rig_->AddComponent<Hopper>();
         Frames(4);
         // Points the extra camera place at where the part is drawn, which none of the fixed
         // places is sure to cover.
         lookAlso_ = Interpolation::DrawnPosition(parts_[0]->transform()).z;
         // Makes sure the drawn and live places really are far apart; if they were close, an index
         // filed by the live transform would pass as well.
         EXPECT_GT(std::fabs(lookAlso_ - parts_[0]->transform().Position().z), 100.0f);
         ExpectSameAsWalk("drawn between two far steps");
         // SetUp does not restore this value, so it is put back here for the later cases.
         lookAlso_ = 50.0f;
         Interpolation::SetInterpolated(rig_->transform(), false);
       }},
      {"everything gone", [this] {
         // Leaves only the street and the renderer without a mesh.
         for (GameObject* b : boxes_) Destroy(b);
         Destroy(rig_);
         Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    ExpectSameAsWalk("before");
    c.change();
    ExpectSameAsWalk(c.what);
    TearDown();
  }
  SetUp();  // the fixture's own TearDown follows
}

// Unlike the test above, nothing has searched yet when the changes are made, so the first search
// must file the rig at its new place and leave out the inactive box.
TEST_F(NearViewTest, ChangesBeforeTheFirstSearchAreFiledByIt) {
  rig_->transform().SetPosition({0, 4, 1744});
  boxes_[5]->SetActive(false);
  ExpectSameAsWalk("first search after changes");
}

}  // namespace

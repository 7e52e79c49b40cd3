#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/TriggerTracker.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Behaviour;
class Collider;
class ConfigurableJoint;
class Rigidbody;
class Transform;

// The Box2D world behind the physics components, driven once per fixed step: pending bodies,
// fixtures and joints are built, transforms pushed into the bodies, the world stepped, poses written
// back, and trigger enter/exit sent. Gravity and the layer matrix come from the settings asset
// "PhysicsSettings" (defaults: gravity (0, -9.81, 0), every layer touching every layer).
//
// Components register while they are active and enabled. Box2D objects exist only for registered
// components and are destroyed when they leave (a fixture or joint never outlives its component).
// Static colliders hang as fixtures on a few shared static bodies, and a kinematic body that only
// holds triggers falls asleep after a step in which it stood still: it is left out of the steps,
// its trigger pairs stand as they were, until its transform or a parent's is written, it is moved,
// set up again, jointed, or a collider of its changes. So the world's per-step work grows with the
// bodies that move, not with the size of the course.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void OnFixedStep(float fixedDeltaTime) override;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);
  LayerMatrix& Layers() { return layers_; }

  // Every collider whose plane section overlaps the axis-aligned box (x is not looked at), in
  // order of creation.
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask);
  // Every collider re-reads its pose and shape before the next step or query.
  void SyncTransforms();
  // Static colliders at or below `moved` re-read their pose (the Animator calls this).
  void TransformMoved(const Transform& moved);

  // What the world holds for the components (its own static bodies aside), for checks and tools.
  struct Counts {
    int bodies = 0;
    int fixtures = 0;
    int joints = 0;
    int awakeBodies = 0;  // of the bodies, those that the steps work on
  };
  Counts Count() const;
  // A body that the steps had left out is stepped again.
  void Wake(Rigidbody& body);

  // Called by the components.
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Configure(Rigidbody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void MarkPending(Collider& collider);
  void Register(ConfigurableJoint& joint);
  void Unregister(ConfigurableJoint& joint);

 private:
  struct Callbacks;
  struct StaticChunk {
    b2Body* body = nullptr;
    int fixtures = 0;
  };

  void Flush();
  void CreateBody(Rigidbody& rb);
  void PushPose(Rigidbody& rb);
  void ApplyMass(Rigidbody& rb);
  Rigidbody* ResolveAttachment(Collider& c) const;
  // Whether the fixture was (re)built.
  bool BuildCollider(Collider& c);
  void DestroyFixture(Collider& c);
  void CheckAttachedColliders(Rigidbody& rb);
  b2Body* StaticOwner();
  void BuildJoint(ConfigurableJoint& j);
  void DestroyJoint(ConfigurableJoint& j);
  void Bounce(ConfigurableJoint& j, float dt);
  void Settle(ConfigurableJoint& j);
  void RemovePending(Collider& c);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item, size_t T::*index);
  void CollectTriggers();
  bool Fresh(const Collider& c) const;
  void QueryFromBodies(std::vector<TriggerPair>& now);
  void QueryFromRebuiltStatics(std::vector<TriggerPair>& now);
  void Touch(Collider& c);
  void ClearTouched();
  void SleepStillBodies();
  bool Jointed(const Rigidbody& rb) const;
  void WakeAll();
  void SortAwake();
  void SendTrigger(Collider& self, Collider& other, bool enter);

  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // the world's fixed point for joints without a connected body
  std::vector<std::unique_ptr<StaticChunk>> chunks_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  LayerMatrix layers_;
  TriggerTracker triggers_;

  std::vector<Rigidbody*> bodies_;
  uint64_t bodiesVersion_ = 1;  // moves on whenever a body registers, leaves or gets its Box2D body
  // The bodies the steps work on, in the order of `bodies_` once sorted.
  std::vector<Rigidbody*> awake_;
  bool awakeSorted_ = true;
  std::vector<Rigidbody*> stillScratch_;
  std::vector<Collider*> touched_;  // colliders whose fixtures were built since the last trigger pass
  uint64_t layersSeen_ = 0;
  std::vector<Collider*> attachedScratch_;
  // A body's pose going into a step, for writing the step's result back.
  struct Motion {
    Rigidbody* rb;
    int depth;
    size_t order;  // place in the body list
    float x;
    bool moved;
    Vector3 target;
  };
  std::vector<Motion> motionsScratch_;
  std::vector<Collider*> collidersScratch_;
  std::vector<Ref<Transform>> movedScratch_;
  struct TriggerScratch {
    std::vector<TriggerPair> now, began, ended;
    std::vector<b2Fixture*> found;
    std::vector<Ref<Behaviour>> receivers;
    struct Event {
      Ref<Collider> a, b;
      bool enter;
    };
    std::vector<Event> events;
  } triggerScratch_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> pending_;
  std::vector<ConfigurableJoint*> joints_;
  int staticColliders_ = 0;
};

}  // namespace engine

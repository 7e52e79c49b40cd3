/*
 * Shared base for the physics tests: it builds objects with bodies and colliders, steps the world
 * by whole frames and reports how much the world holds. Tests derive from PhysicsTest, create
 * objects with Make, add parts to them and then call Step. TriggerLog and CountOf work as a pair:
 * the first appends trigger events as text, the second counts how often one exact text occurs.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_support {

// One frame of exactly one fixed step.
inline constexpr float kStep = 0.02f;

class PhysicsTest : public testing_support::EngineFixture {
 protected:
  static void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine::Runtime::Frame(kStep);
  }
  // The position is in world space even with a parent: a child made at z = 10 under a holder at z
  // = 10 ends up at local z = 0.
  static engine::GameObject* Make(const std::string& name, engine::Vector3 position, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    return go;
  }
  static engine::Rigidbody* AddBody(engine::GameObject* go, bool gravity = true) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(gravity);
    return rb;
  }
  static engine::BoxCollider* AddBox(engine::GameObject* go, engine::Vector3 size, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  static engine::SphereCollider* AddSphere(engine::GameObject* go, float radius, bool trigger) {
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return s;
  }
  // Asks the current runtime for its world at each call, so no reference is kept across a
  // Runtime::Reset.
  static engine::PhysicsWorld::Counts Counts() { return engine::Runtime::GetSystem<engine::PhysicsWorld>().Count(); }
};

// Writes "<tag> enter <other object>" and "<tag> exit <other object>".
class TriggerLog : public engine::Behaviour {
 public:
  // The log is borrowed, not owned; it must outlive this component, and several components can
  // share one to record their common order.
  TriggerLog(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnTriggerEnter(engine::Collider& other) override { log_->push_back(tag_ + " enter " + other.gameObject().Name()); }
  void OnTriggerExit(engine::Collider& other) override { log_->push_back(tag_ + " exit " + other.gameObject().Name()); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

inline int CountOf(const std::vector<std::string>& log, const std::string& entry) {
  int n = 0;
  // The comparison adds 1 or 0, and only a whole, equal entry counts, not a part of one.
  for (const auto& e : log) n += e == entry;
  return n;
}

}  // namespace physics_support

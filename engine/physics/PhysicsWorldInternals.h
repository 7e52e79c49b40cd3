#pragma once

// What the files of PhysicsWorld share: the way back from a Box2D fixture or joint to its
// component, the query that gathers fixtures, and the thinnest shape Box2D is given.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class ConfigurableJoint;

namespace physics {

constexpr float kThinnest = 0.001f;  // Box2D needs some area

inline Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
inline ConfigurableJoint* JointOf(b2Joint* j) { return reinterpret_cast<ConfigurableJoint*>(j->GetUserData().pointer); }

// Every fixture whose bounding box meets the query's, in Box2D's order.
struct Candidates final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

}  // namespace physics
}  // namespace engine

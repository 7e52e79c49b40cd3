// Queries see the world as the next step would: pending work is flushed first. Results come in
// order of creation, so they do not depend on Box2D's internal order; x is not looked at.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternals.h"
#include "engine/physics/PlaneMath.h"

namespace engine {

using physics::Candidates;
using physics::ColliderOf;
using physics::kThinnest;
using plane::ToB2;

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask) {
  Flush();
  const Vector3 h = Abs(halfExtents);
  b2PolygonShape box;
  box.SetAsBox(std::max(h.z, kThinnest), std::max(h.y, kThinnest), ToB2(center), 0.0f);
  box.m_radius = 0.0f;
  b2AABB aabb;
  aabb.lowerBound = ToB2(center) - b2Vec2(h.z, h.y);
  aabb.upperBound = ToB2(center) + b2Vec2(h.z, h.y);
  Candidates query;
  world_->QueryAABB(&query, aabb);
  b2Transform identity;
  identity.SetIdentity();
  const auto mask = static_cast<uint32_t>(layerMask);
  std::vector<Collider*> out;
  for (b2Fixture* g : query.found) {
    Collider* c = ColliderOf(g);
    if (!c) continue;
    const int layer = c->gameObject().Layer();
    if (LayerMatrix::Valid(layer) && !((mask >> layer) & 1u)) continue;
    if (b2TestOverlap(&box, 0, g->GetShape(), 0, identity, g->GetBody()->GetTransform())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
  return out;
}

}  // namespace engine

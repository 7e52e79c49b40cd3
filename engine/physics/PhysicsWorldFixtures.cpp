// Fixtures: a collider's fixture is built from its section through the course plane, in the frame
// of the body it hangs on, and rebuilt only when the section, the trigger switch or the attachment
// changed. Static colliders share a few static bodies, a fixed number of fixtures each; every
// fixture is counted where it hangs, and a body's mass is set again when its fixtures change.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternals.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::kThinnest;
using plane::ToB2;

namespace {

constexpr int kChunkCapacity = 128;  // static fixtures per shared static body
constexpr float kSectionTolerance = 1e-5f;

bool Near(float a, float b) { return std::fabs(a - b) <= kSectionTolerance * std::max(1.0f, std::fabs(a)); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool SameSection(const PlaneSection& a, const PlaneSection& b) {
  const float turn = std::remainder(a.angle - b.angle, 2.0f * b2_pi);
  return a.kind == b.kind && Near(a.center, b.center) && std::fabs(turn) <= kSectionTolerance &&
         Near(a.halfExtents, b.halfExtents) && Near(a.radius, b.radius) && Near(a.halfLength, b.halfLength);
}

// The section seen from a frame at `origin` turned by `angle`.
PlaneSection InFrame(PlaneSection s, b2Vec2 origin, float angle) {
  const b2Rot r(angle);
  const b2Vec2 local = b2MulT(r, b2Vec2(s.center.x, s.center.y) - origin);
  s.center = {local.x, local.y};
  s.angle -= angle;
  return s;
}

}  // namespace

b2Body* PhysicsWorld::StaticOwner() {
  for (auto& chunk : chunks_) {
    if (chunk->fixtures < kChunkCapacity) return chunk->body;
  }
  auto chunk = std::make_unique<StaticChunk>();
  b2BodyDef def;
  def.userData.pointer = reinterpret_cast<uintptr_t>(chunk.get());
  chunk->body = world_->CreateBody(&def);
  chunks_.push_back(std::move(chunk));
  return chunks_.back()->body;
}

void PhysicsWorld::DestroyFixture(Collider& c) {
  if (!c.fixture_) return;
  c.owner_->DestroyFixture(c.fixture_);
  if (c.attached_) {
    std::erase(c.attached_->colliders_, &c);
    ApplyMass(*c.attached_);
  } else {
    auto* chunk = reinterpret_cast<StaticChunk*>(c.owner_->GetUserData().pointer);
    SKYSWING_ASSERT(chunk->fixtures > 0 && staticColliders_ > 0,
                    "a static fixture left a shared static body that did not count it");
    chunk->fixtures--;
    staticColliders_--;
  }
  c.fixture_ = nullptr;
  c.owner_ = nullptr;
  c.attached_ = nullptr;
}

bool PhysicsWorld::BuildCollider(Collider& c) {
  Rigidbody* rb = ResolveAttachment(c);
  PlaneSection section = c.Section();
  if (rb) section = InFrame(section, rb->body_->GetPosition(), rb->body_->GetAngle());
  if (c.fixture_ && c.attached_ == rb && c.fixture_->IsSensor() == c.isTrigger_ && SameSection(section, c.built_)) return false;
  DestroyFixture(c);

  b2Body* owner = rb ? rb->body_ : StaticOwner();
  const b2Vec2 center = ToB2(section.center);
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2FixtureDef def;
  switch (section.kind) {
    case PlaneSection::Kind::Circle:
      circle.m_p = center;
      circle.m_radius = std::max(section.radius, kThinnest);
      def.shape = &circle;
      break;
    case PlaneSection::Kind::Box:
      polygon.SetAsBox(std::max(section.halfExtents.x, kThinnest), std::max(section.halfExtents.y, kThinnest), center,
                       section.angle);
      // Triggers need no skin, so their overlaps are exact.
      polygon.m_radius = c.isTrigger_ ? 0.0f : b2_polygonRadius;
      def.shape = &polygon;
      break;
    case PlaneSection::Kind::Capsule:
      // A thin bar rounded by the capsule's radius.
      polygon.SetAsBox(std::max(section.halfLength, kThinnest), kThinnest, center, section.angle);
      polygon.m_radius = std::max(section.radius, kThinnest);
      def.shape = &polygon;
      break;
  }
  def.isSensor = c.isTrigger_;
  def.density = c.isTrigger_ ? 0.0f : 1.0f;
  def.friction = 0.6f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = owner->CreateFixture(&def);
  c.owner_ = owner;
  c.attached_ = rb;
  c.built_ = section;
  if (rb) {
    rb->colliders_.push_back(&c);
    ApplyMass(*rb);
  } else {
    reinterpret_cast<StaticChunk*>(owner->GetUserData().pointer)->fixtures++;
    staticColliders_++;
  }
  // Its trigger pairs are looked for again; a sleeping body it hangs on is stepped again.
  Touch(c);
  if (rb && !rb->awake_) Wake(*rb);
  return true;
}

void PhysicsWorld::CheckAttachedColliders(Rigidbody& rb) {
  // Children of a body may move or turn relative to it, or leave it; a body has few colliders.
  // Building may take a collider off the list: the pass walks a copy, kept to spare an allocation.
  attachedScratch_.assign(rb.colliders_.begin(), rb.colliders_.end());
  for (Collider* c : attachedScratch_) BuildCollider(*c);
}

}  // namespace engine

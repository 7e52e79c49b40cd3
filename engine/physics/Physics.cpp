/*
 * Forwards each static call to the PhysicsWorld that Runtime holds, keeping no state here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::Gravity() { return Runtime::GetSystem<PhysicsWorld>().Gravity(); }
void Physics::SetGravity(Vector3 gravity) { Runtime::GetSystem<PhysicsWorld>().SetGravity(gravity); }

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask) {
  return Runtime::GetSystem<PhysicsWorld>().OverlapBox(center, halfExtents, layerMask);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The matrix stores touching, so the flag is inverted; the version it moves makes the next flush
  // wake all bodies.
  Runtime::GetSystem<PhysicsWorld>().Layers().SetTouches(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A layer outside 0..31 reads as not ignored, since the matrix lets it touch everything.
  return !Runtime::GetSystem<PhysicsWorld>().Layers().Touches(layer1, layer2);
}

void Physics::SyncTransforms() { Runtime::GetSystem<PhysicsWorld>().SyncTransforms(); }

}  // namespace engine

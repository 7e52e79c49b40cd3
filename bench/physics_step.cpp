#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// One physics step with one character (a solid sphere and a large tracker trigger on a child)
// flying through a course of static triggers laid out two units apart in two rows. The course
// grows with the count; the character stays in its first part, so every count sees the same
// neighbourhood and only the size of the course changes.
void BM_PhysicsStepWithStaticTriggers(benchmark::State& state) {
  Runtime::Reset();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* pickup = GameObject::Create("pickup");
    pickup->transform().SetPosition({0.0f, (i % 2) * 4.0f, static_cast<float>(i / 2) * 2.0f});
    auto* box = pickup->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
  }
  GameObject* character = GameObject::Create("character");
  character->transform().SetPosition({0.0f, 2.0f, 0.0f});
  auto* body = character->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  character->AddComponent<SphereCollider>();
  GameObject* tracker = GameObject::Create("tracker", &character->transform());
  tracker->transform().SetLocalScale({20.0f, 20.0f, 20.0f});
  tracker->AddComponent<BoxCollider>()->SetIsTrigger(true);

  PhysicsWorld& world = Runtime::GetSystem<PhysicsWorld>();
  world.OnFixedStep(0.02f);  // builds everything
  for (auto _ : state) {
    if (character->transform().Position().z > 200.0f) character->transform().SetPosition({0.0f, 2.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f, 40.0f});
    world.OnFixedStep(0.02f);
  }
  state.counters["staticTriggers"] = count;
  Runtime::Reset();
}
BENCHMARK(BM_PhysicsStepWithStaticTriggers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

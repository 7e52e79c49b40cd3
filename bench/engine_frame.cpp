/*
 * Times whole engine frames on the shared Runtime, first with many live behaviours, then with a
 * small object tree made and destroyed in each frame. Both benchmarks reset the Runtime before and
 * after, so neither inherits the other's objects.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
  float angle = 0.0f;
  void Update() override { angle += 0.5f; }
  void FixedUpdate() override { angle -= 0.1f; }
};

// One whole frame (every step of the loop) with many live behaviours.
void BM_FrameWithBehaviours(benchmark::State& state) {
  Runtime::Reset();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("b")->AddComponent<Spinner>();
  // Run before the timed loop so the one-off start-up work stays out of the figures.
  Runtime::Frame(1.0f / 60.0f);  // Start
  for (auto _ : state) Runtime::Frame(1.0f / 60.0f);
  // An item is one behaviour in one frame: 100 iterations with 10000 behaviours count as 1000000.
  state.SetItemsProcessed(state.iterations() * count);
  Runtime::Reset();
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Instantiate a 20-object template, then destroy it at the end of the frame.
void BM_InstantiateAndDestroy20(benchmark::State& state) {
  Runtime::Reset();
  Resources::RegisterTemplate("Bench/Twenty", [] {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Spinner>();
    // 19 children and the root make the 20, each with its own Spinner.
    for (int i = 0; i < 19; ++i) GameObject::Create("child", &root->transform())->AddComponent<Spinner>();
    return root;
  });
  const Template t = Resources::LoadTemplate("Bench/Twenty");
  for (auto _ : state) {
    GameObject* made = Instantiate(t);
    Destroy(made);
    // Timed too, since the destruction is carried out at the frame's end.
    Runtime::Frame(1.0f / 60.0f);
  }
  Runtime::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy20)->Unit(benchmark::kMicrosecond);

}  // namespace

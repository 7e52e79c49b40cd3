#include <benchmark/benchmark.h>

#include "content/ContentRegistry.h"
#include "content/scenes/ScreenCanvas.h"
#include "content/templates/LevelHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/LevelWin.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The level's HUD at its busiest, headless: from the claim of a reward of 1000 until the last of
// its 30 coins has arrived, with the reward and the balance rolling. Items are frames.
void BM_HudFramesOfTheCoinShower(benchmark::State& state) {
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runtime::Reset();
    content::RegisterAll();
    engine::GameObject* canvas = content::CreateScreenCanvas("Canvas");
    const content::LevelHud hud = content::BuildLevelHud(canvas->transform());
    engine::Runtime::Frame(kFrame);
    bool done = false;
    hud.win->ShowWindow(1000, hud.countCoins->GetWorldIconPosition(), [&done] { done = true; },
                        [&hud] { hud.countCoins->RollTo(100000); });
    for (int i = 0; i < 30; ++i) engine::Runtime::Frame(kFrame);  // appeared, reward rolling
    state.ResumeTiming();
    hud.win->Dismiss();
    while (!done) {
      engine::Runtime::Frame(kFrame);
      ++frames;
    }
  }
  state.SetItemsProcessed(frames);
  engine::Runtime::Reset();
}
BENCHMARK(BM_HudFramesOfTheCoinShower)->Unit(benchmark::kMillisecond);

// The same HUD at rest, as it stands through most of a run: nothing in it changes, yet every frame
// lays its canvas out and looks for the graphics under the pointer. Items are frames.
void BM_HudFrameAtRest(benchmark::State& state) {
  engine::Runtime::Reset();
  content::RegisterAll();
  engine::GameObject* canvas = content::CreateScreenCanvas("Canvas");
  content::BuildLevelHud(canvas->transform());
  for (int i = 0; i < 60; ++i) engine::Runtime::Frame(kFrame);  // past its opening animations
  for (auto _ : state) engine::Runtime::Frame(kFrame);
  state.SetItemsProcessed(state.iterations());
  engine::Runtime::Reset();
}
BENCHMARK(BM_HudFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

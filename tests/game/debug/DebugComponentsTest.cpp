/*
 * Checks when the hub creates its debug tools and how the frame rate counter behaves by itself.
 * The hub tests call LoadComponents and then look for the tools on the hub's object and among all
 * live objects. The forcing switch is set before the hub starts, and the fixture's teardown clears
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameCore.h"
#include "game/debug/Cheater.h"
#include "game/debug/CheaterController.h"
#include "game/debug/Console.h"
#include "game/debug/FPSCounter.h"
#include "game/debug/GameVersionView.h"
#include "tests/game/debug/CanvasSceneFixture.h"

using TAK::Main::Core::GameCore;
using namespace TAK::Main::DebugTools;

namespace {

using DebugComponents = game_testing::CanvasSceneFixture;

TEST_F(DebugComponents, TheSettingsSwitchLeavesThemOutByDefault) {
  GameCore& hub = StartHub();
  hub.LoadComponents();
  Frames(1);
  EXPECT_EQ(hub.gameObject().GetComponent<FPSCounter>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Console>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Cheater>(), nullptr);
}

TEST_F(DebugComponents, ForcedTheyAreMadeOnceAndOutliveARestart) {
  GameCore::SetDebugToolsForced(true);
  GameCore& hub = StartHub();
  hub.LoadComponents();
  Frames(1);
  EXPECT_NE(hub.gameObject().GetComponent<FPSCounter>(), nullptr);
  EXPECT_NE(hub.gameObject().GetComponent<GameVersionView>(), nullptr);
  EXPECT_NE(hub.gameObject().GetComponent<CheaterController>(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<Console>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Cheater>().size(), 1u);

  hub.RestartGame(false);
  CompleteTransition();
  // Loading a second time after the restart must find the existing tools and add no duplicates.
  hub.LoadComponents();
  Frames(1);
  EXPECT_EQ(hub.gameObject().GetComponents<FPSCounter>().size(), 1u);
  EXPECT_EQ(hub.gameObject().GetComponents<CheaterController>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Console>().size(), 1u);
}

TEST_F(DebugComponents, TheFrameRateIsMeasuredOnceASecondAndASecondCounterRemovesItself) {
  auto* holder = engine::GameObject::Create("readouts");
  auto* counter = holder->AddComponent<FPSCounter>();
  EXPECT_EQ(counter->fpsValue, 0.0f);  // the first measurement comes before any time has passed
  EXPECT_FALSE(std::isnan(counter->fpsValue));
  // Long enough for two measurements a second apart; the stepped frames run at 60 a second, which
  // is the value expected.
  Seconds(2.05f);
  EXPECT_NEAR(counter->fpsValue, 60.0f, 0.5f);

  // The reference turns false once its component is destroyed, so it can be tested after the frame
  // in which the second counter removes itself. A raw pointer could not.
  const engine::Ref<FPSCounter> second(holder->AddComponent<FPSCounter>());
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(holder->GetComponents<FPSCounter>().size(), 1u);
}

}  // namespace

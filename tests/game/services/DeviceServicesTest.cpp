/*
 * Drives the game's hub frame by frame and checks the services it owns: network, vibration and
 * back button. The tests push callbacks onto the back button's EscapeActions, feed an Escape key
 * and run a frame, then read what the callbacks wrote to the shared `ran` list. A scene load shows
 * when the key is ignored, and a restart shows when the stack is emptied. A key press needs a
 * frame after it, since the press is acted on there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/KeyCode.h"
#include "game/core/GameCore.h"
#include "engine/core/GameObject.h"
#include "game/boot/SceneLoader.h"
#include "game/services/AWSS3Provider.h"
#include "game/services/BackButton.h"
#include "game/services/Vibration.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::BackButton;
using TAK::Main::Core::GameCore;

namespace {

class DeviceServices : public game_testing::HubFixture {
 protected:
  // The hub must have run its first frame before this call, since the back button is null until
  // then. EXPECT_NE does not stop the test, so the dereference follows in either case.
  BackButton& Back(GameCore& hub) {
    EXPECT_NE(hub.BackButton(), nullptr);
    return *hub.BackButton();
  }
  void PressBack() {
    input.Key(engine::KeyCode::Escape);
    Frames(1);
  }
  std::vector<std::string> ran;
};

TEST_F(DeviceServices, TheHubsFirstFrameMakesItsServicesInOrder) {
  GameCore::Create();
  GameCore& hub = *GameCore::Instance();
  EXPECT_EQ(hub.Network(), nullptr);
  EXPECT_EQ(hub.BackButton(), nullptr);
  Frames(1);
  ASSERT_NE(hub.Network(), nullptr);
  ASSERT_NE(hub.Vibration(), nullptr);
  ASSERT_NE(hub.BackButton(), nullptr);
  // The network's download component was added before the scene loader.
  std::vector<std::string> kinds;
  // Asking for the base type returns components of different kinds, and the casts pick out two of
  // them, so `kinds` keeps their relative order whatever lies between them.
  for (engine::Component* c : hub.gameObject().GetComponents<engine::Component>()) {
    if (dynamic_cast<TAK::Main::NetworkManager::AWSS3Provider*>(c)) kinds.push_back("download");
    if (dynamic_cast<TAK::Main::SceneLoaderManager::SceneLoader*>(c)) kinds.push_back("scene loader");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"download", "scene loader"}));
  // Both the back button and the hub's start handler listen to the scene loader.
  EXPECT_EQ(Loader().OnSceneAnimationFinished().Count(), 2u);
}

TEST_F(DeviceServices, TheBackKeyRunsTheTopActionOncePerPressAndKeepsIt) {
  GameCore& hub = StartHub();
  BackButton& back = Back(hub);
  EXPECT_FALSE(back.IsTransition());
  PressBack();  // an empty stack: nothing to run
  back.EscapeActions.push_back([this] { ran.push_back("first"); });
  back.EscapeActions.push_back([this] { ran.push_back("top"); });
  PressBack();
  PressBack();
  Frames(3);  // no press, no action
  EXPECT_EQ(ran, (std::vector<std::string>{"top", "top"}));
  EXPECT_EQ(back.EscapeActions.size(), 2u);
}

TEST_F(DeviceServices, TheBackKeyIsIgnoredFromALoadsStartUntilItsTransitionHasFinished) {
  GameCore& hub = StartHub();
  BackButton& back = Back(hub);
  back.EscapeActions.push_back([this] { ran.push_back("escape"); });
  Loader().LoadScene("Level 1");
  // Checked before a frame has run: LoadScene itself marks the transition.
  EXPECT_TRUE(back.IsTransition());
  PressBack();
  Frames(3);
  EndScreenAnimation();
  PressBack();  // covered, loading
  CompleteTransitionFromHide();
  EXPECT_FALSE(back.IsTransition());
  EXPECT_TRUE(ran.empty());  // and the presses were not remembered
  PressBack();
  EXPECT_EQ(ran, std::vector<std::string>{"escape"});
}

TEST_F(DeviceServices, QuittingThroughTheBackKeyReportsTheFocusLossFirst) {
  GameCore& hub = StartHub();
  int focusLost = 0;
  struct Witness {
    int* count;
    void OnLost() { ++*count; }
  } witness{&focusLost};
  hub.OnFocusLost.Add(&witness, &Witness::OnLost);
  Back(hub).EscapeActions.push_back(&GameCore::ExitGame);
  PressBack();
  EXPECT_EQ(focusLost, 1);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The event was given the address of a local, so it is removed before `witness` goes out of
  // scope.
  hub.OnFocusLost.Remove(&witness, &Witness::OnLost);
}

TEST_F(DeviceServices, ARestartEmptiesTheEscapeStackAndKeepsTheServices) {
  GameCore& hub = StartHub();
  BackButton* back = hub.BackButton();
  TAK::Main::Vibration* vibration = hub.Vibration();
  back->EscapeActions.push_back([this] { ran.push_back("escape"); });
  hub.RestartGame(false);
  EXPECT_TRUE(back->EscapeActions.empty());
  // The key is ignored during a transition, so the transition must end first; otherwise an empty
  // `ran` would say nothing about the emptied stack.
  CompleteTransition();
  PressBack();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(hub.BackButton(), back);
  EXPECT_EQ(hub.Vibration(), vibration);
}

TEST_F(DeviceServices, VibrationDoesNothingWithoutTheAndroidRuntime) {
  GameCore& hub = StartHub();
  ASSERT_NE(hub.Vibration(), nullptr);
  hub.Vibration()->VibrateShort();
  hub.Vibration()->VibrateLong();
  EXPECT_FALSE(Logged(engine::LogType::Error, ""));
  EXPECT_FALSE(Logged(engine::LogType::Warning, ""));
}

}  // namespace

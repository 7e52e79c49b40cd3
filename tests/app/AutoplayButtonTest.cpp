#include <gtest/gtest.h>

#include <vector>

#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::InputEvent;

// The win window's button, which stays up while its window closes.
class AutoplayButton : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Runtime::GetSystem<engine::EventSystem>();
    engine::GameObject* window = Child("winWindow");
    Place(*window, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 800.0f});
    engine::GameObject* button = Child("claimButton", window);
    Place(*button, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
  }
  // The bot's presses over `seconds` of frames.
  int PressesIn(float seconds) {
    app::Autoplay bot(3);
    std::vector<InputEvent> out;
    int presses = 0;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int f = 0; static_cast<float>(f) * kFrame < seconds; ++f) {
      out.clear();
      bot.Poll(static_cast<float>(f) * kFrame, out);
      for (const InputEvent& e : out) presses += e.kind == InputEvent::Kind::PointerDown;
      engine::Runtime::Frame(kFrame);
    }
    return presses;
  }
};

TEST_F(AutoplayButton, ItIsPressedOnceAndOnlyAButtonStillThereLongAfterIsPressedAgain) {
  // Each press sounds: one answer is one press, while the window takes its time to go.
  EXPECT_EQ(PressesIn(3.0f), 1);
  // A press that went nowhere is tried again, a long while later.
  EXPECT_EQ(PressesIn(6.0f), 2);
}

}  // namespace

/*
 * Takes the consent, update and rate-us windows of the real window set through the presenter and
 * presses their buttons. Each test shows a window, waits out the pop and presses, then looks at
 * three results: the value in the store file, the pages collected in opened, and the completion
 * callback. What a press decides is recorded at once, while the callback comes only after the
 * window has popped out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/boot/SystemWindow.h"
#include "game/boot/WindowLoader.h"
#include "game/services/GDPRWindow.h"
#include "game/services/GlobalSettings.h"
#include "game/services/RateUsWindow.h"
#include "tests/game/support/WindowSetFixture.h"

namespace {

constexpr int kPopFrames = 30;  // a show or a hide is over after 0.4 s

class Windows : public game_testing::WindowSetFixture {
 protected:
  const std::string& StorePage() const { return TAK::Main::Config::GlobalSettings::Instance().GetStoreURL(); }
  // Goes through the store file and not through the window's own state, so a choice counts only
  // once it has been written.
  std::string Stored(const std::string& key) const { return OpenStoreFile().GetString(key); }
  float ScaleOf(const engine::Behaviour& window) const { return window.transform().LocalScale().x; }
};

TEST_F(Windows, ConsentIsRecordedAtTheButtonAndTheCallbackWaitsForTheWindowToClose) {
  engine::GameObject& window = windows->gdprWindow->gameObject();
  EXPECT_FALSE(window.ActiveSelf());
  int completed = 0;
  windows->ShowGDPRWindow([&] { ++completed; });
  EXPECT_TRUE(window.ActiveSelf());
  EXPECT_FALSE(Pressable(*windows->gdprWindow->submitButton));  // still at scale zero
  Frames(kPopFrames);
  ASSERT_TRUE(Pressable(*windows->gdprWindow->submitButton));
  Tap(*windows->gdprWindow->submitButton);
  // No frame has passed since the tap, so consent is already stored while the window is still open
  // and the callback has not run.
  EXPECT_EQ(Stored("gdpr"), R"({"Applied":true,"FirstLaunched":true})");
  EXPECT_EQ(completed, 0);
  Frames(kPopFrames);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(ScaleOf(*windows->gdprWindow), 0.0f);
  EXPECT_FALSE(windows->blackout->Enabled());
}

TEST_F(Windows, TheUpdateWindowOpensTheStoreAtEveryPressAndNeverCloses) {
  windows->ShowHardUpdateWindow();
  Frames(kPopFrames);
  for (int i = 0; i < 3; ++i) Tap(*windows->hardUpdateWindow->button);
  EXPECT_EQ(opened, (std::vector<std::string>{StorePage(), StorePage(), StorePage()}));
  Frames(kPopFrames);
  // Had a press closed the window, the 30 frames would have taken its scale to zero. It still
  // stands at rest with the backdrop on.
  EXPECT_NEAR(ScaleOf(*windows->hardUpdateWindow), windows->StartLocalScale().x, 1e-4f);
  EXPECT_TRUE(windows->blackout->Enabled());
}

TEST_F(Windows, RateUsLaterClosesWithoutRatingOrStorePage) {
  int completed = 0;
  windows->ShowRateUsWindow([&] { ++completed; });
  Frames(kPopFrames);
  Tap(*windows->rateusWindow->cancelButton);
  Frames(kPopFrames);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(OpenStoreFile().HasKey("rateus"));
}

// The first press on the rate-us window settles it: presses while it closes neither rate again nor
// open the store again.
class RateUsPresses : public Windows, public ::testing::WithParamInterface<bool> {};

TEST_P(RateUsPresses, OnlyTheFirstPressCounts) {
  // The parameter picks which button is pressed first: true for rating, false for later.
  const bool rateFirst = GetParam();
  int completed = 0;
  windows->ShowRateUsWindow([&] { ++completed; });
  Frames(kPopFrames);
  engine::Button* rate = windows->rateusWindow->submitButton.Get();
  engine::Button* later = windows->rateusWindow->cancelButton.Get();
  engine::Button* first = rateFirst ? rate : later;
  // All three presses come before the next frame, so the closing animation has had no time to run.
  // With rateFirst the order is rate, rate, later; otherwise it is later, later, rate.
  first->Press();
  first->Press();
  (rateFirst ? later : rate)->Press();
  Frames(kPopFrames);
  EXPECT_EQ(completed, 1);
  // Both buttons must have lost their listeners, not just the one pressed, because the other is
  // still on screen while the window closes.
  EXPECT_EQ(rate->onClick().ListenerCount(), 0u);
  EXPECT_EQ(later->onClick().ListenerCount(), 0u);
  if (rateFirst) {
    EXPECT_EQ(opened, std::vector<std::string>{StorePage()});
    EXPECT_EQ(Stored("rateus"), R"({"Rated":true})");
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(OpenStoreFile().HasKey("rateus"));
  }
}

// The generator turns the parameter into a readable test name, so true runs as "Rate" and false as
// "Later".
INSTANTIATE_TEST_SUITE_P(FirstPress, RateUsPresses, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Rate" : "Later"; });

}  // namespace

/*
 * Checks how the window presenter scales a window in and out and darkens the backdrop behind it.
 * Initialize takes the window's current scale as its resting scale, reduced on long screens, and
 * Show and Hide then animate between that and zero. Tests step a counted number of frames to a
 * known moment of the animation and read the scale, the backdrop and the callback. The window runs
 * on unscaled time and the backdrop on game time, which matters once the time scale is zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/WindowLoader.h"
#include "tests/game/support/GameFixture.h"

using TAK::WindowLoader;

namespace {

constexpr int kFramesPerSecond = 60;
// Adding 0.5 rounds to the nearest frame where a plain cast would cut off: 0.23 s is 13.8 frames
// and gives 14, not 13.
int FramesFor(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

// A canvas with a presenter, its backdrop and one window at rest at `scale`.
class Presenter : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The builder fills window_ and loader_ while it runs, so the helpers below may be used only
    // after the template has been instantiated.
    engine::Resources::RegisterTemplate("Test/WindowSet", [this] {
      engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::GameObject* backdrop = engine::GameObject::Create<engine::RectTransform>("blackout", &canvas->transform());
      auto* image = backdrop->AddComponent<engine::Image>();
      image->SetColor({0.2f, 0.3f, 0.4f, 1.0f});  // authored in any colour: the presenter resets it
      engine::GameObject* window = engine::GameObject::Create<engine::RectTransform>("window", &canvas->transform());
      // A resting scale other than 1 shows whether the animation respects it: the overshoot must
      // reach 0.5 * 1.15 = 0.575 and not 1.15.
      window->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
      window_ = window;
      loader_ = canvas->AddComponent<WindowLoader>();
      loader_->blackout = image;
      return canvas;
    });
    engine::Instantiate(engine::Resources::LoadTemplate("Test/WindowSet"));
  }
  void TearDown() override {
    // The screen size is global and one test changes it, so it is put back for the tests that
    // follow.
    engine::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }

  engine::Transform& Window() const { return window_->transform(); }
  engine::Image& Blackout() const { return *loader_->blackout; }
  float ScaleX() const { return Window().LocalScale().x; }
  float ScaleY() const { return Window().LocalScale().y; }

  WindowLoader* loader_ = nullptr;
  engine::GameObject* window_ = nullptr;
};

TEST_F(Presenter, TheBackdropStartsClearAndOff) {
  EXPECT_FALSE(Blackout().Enabled());
  EXPECT_EQ(Blackout().Color(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Presenter, ScreensLongerThanSixteenByNineShrinkTheRestingScale) {
  struct Case {
    int width, height;
    float factor;
  };
  // The factor is 16:9 divided by the long side over the short side, and at most 1. For 540x1080
  // that is 1.778 / 2 = 8/9; for 600x960 the ratio is 1.6, below 1.778, so nothing shrinks.
  const Case cases[] = {
      {540, 960, 1.0f},          // exactly 16:9
      {540, 1080, 8.0f / 9.0f},  // a portrait phone twice as tall as wide
      {1080, 540, 8.0f / 9.0f},  // the same in landscape
      {600, 960, 1.0f},          // shorter than 16:9
      {960, 540, 1.0f},
      {700, 700, 1.0f},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    // Initialize reads the scale the window has now, so it is set back to 1 for each case and the
    // result equals the bare factor.
    Window().SetLocalScale({1.0f, 1.0f, 1.0f});
    loader_->Initialize(*window_);
    const engine::Vector3 rest = loader_->StartLocalScale();
    EXPECT_FLOAT_EQ(rest.x, c.factor) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(rest.y, c.factor) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(rest.z, c.factor) << c.width << "x" << c.height;
  }
}

TEST_F(Presenter, ShowOvershootsAt025SettlesAt040AndDarkensTheBackdrop) {
  loader_->Initialize(*window_);
  float shownAt = -1.0f;
  loader_->Show([&] { shownAt = engine::Time::UnscaledNow(); });
  EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
  // Only x and y are animated; z keeps the resting value from the start.
  EXPECT_FLOAT_EQ(Window().LocalScale().z, 0.5f);
  EXPECT_TRUE(Blackout().Enabled());
  EXPECT_FLOAT_EQ(Blackout().Color().a, 0.0f);

  // 0.25 s is 15 frames, the peak of the pop. The backdrop must still be on its way to 0.5 and the
  // callback must not have run.
  Frames(FramesFor(0.25f));
  EXPECT_NEAR(ScaleX(), 0.5f * 1.15f, 1e-4f);
  EXPECT_NEAR(ScaleY(), 0.5f * 1.15f, 1e-4f);
  EXPECT_LT(shownAt, 0.0f);
  EXPECT_LT(Blackout().Color().a, 0.5f);

  // Nine more frames make 24 in all, which is 0.40 s.
  Frames(FramesFor(0.15f));
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
  EXPECT_NEAR(ScaleY(), 0.5f, 1e-4f);
  EXPECT_NEAR(Blackout().Color().a, 0.5f, 1e-4f);
  EXPECT_EQ(Blackout().Color().r, 0.0f);
  // No start time is subtracted, so this counts on the unscaled clock standing at zero when Show
  // is called.
  EXPECT_NEAR(shownAt, 0.40f, 1.5f / kFramesPerSecond);
}

TEST_F(Presenter, HideOvershootsAt015VanishesAt040AndSwitchesTheBackdropOffAt039) {
  loader_->Initialize(*window_);
  loader_->Show(nullptr);
  Frames(FramesFor(0.5f));
  const float t0 = engine::Time::UnscaledNow();
  float hiddenAt = -1.0f;
  loader_->Hide([&] { hiddenAt = engine::Time::UnscaledNow() - t0; });

  Frames(FramesFor(0.15f));
  EXPECT_NEAR(ScaleX(), 0.5f * 1.15f, 1e-4f);
  // This is 14 frames on top of the 9 before, 23 in all or about 0.383 s, which is just short of
  // the 0.39 s at which the backdrop goes off.
  Frames(FramesFor(0.38f - 0.15f));
  EXPECT_TRUE(Blackout().Enabled());
  Frames(1);  // 0.39 s
  EXPECT_FALSE(Blackout().Enabled());
  EXPECT_NEAR(Blackout().Color().a, 0.0f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(ScaleX(), 0.0f, 1e-4f);
  EXPECT_NEAR(ScaleY(), 0.0f, 1e-4f);
  EXPECT_NEAR(hiddenAt, 0.40f, 1.5f / kFramesPerSecond);
  EXPECT_TRUE(window_->ActiveSelf());  // it stays, at scale zero
}

TEST_F(Presenter, WindowsPopOnUnscaledTimeWhileTheBackdropWaitsForGameTime) {
  engine::Time::SetTimeScale(0.0f);
  loader_->Initialize(*window_);
  bool shown = false;
  loader_->Show([&] { shown = true; });
  Frames(FramesFor(0.5f));
  EXPECT_TRUE(shown);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
  // Game time stood still for the whole pop, so the fade has not begun although the window is
  // fully shown.
  EXPECT_FLOAT_EQ(Blackout().Color().a, 0.0f);
  engine::Time::SetTimeScale(1.0f);
  Frames(FramesFor(0.5f));
  EXPECT_NEAR(Blackout().Color().a, 0.5f, 1e-4f);
}

TEST_F(Presenter, ANewAnimationCutsOffTheRunningOneAndOnlyTheLastCompletes) {
  loader_->Initialize(*window_);
  std::vector<const char*> ends;
  loader_->Show([&] { ends.push_back("show"); });
  // Six frames are 0.1 s, well inside the 0.4 s show, so the first Hide interrupts it and "show"
  // must never reach the list.
  Frames(6);
  // Pressed again and again while it hides: the hide restarts, its callback comes once.
  for (int i = 0; i < 3; ++i) {
    loader_->Hide([&] { ends.push_back("hide"); });
    Frames(5);
  }
  Frames(FramesFor(0.5f));
  EXPECT_EQ(ends, std::vector<const char*>{"hide"});
  EXPECT_NEAR(ScaleX(), 0.0f, 1e-4f);
}

TEST_F(Presenter, AShowRightAfterAHideKeepsItsBackdrop) {
  loader_->Initialize(*window_);
  loader_->Show(nullptr);
  Frames(FramesFor(0.5f));
  loader_->Hide(nullptr);
  // Only 0.2 s of the hide has run, so its switching off of the backdrop at 0.39 s is still to
  // come. The next Show has to cancel that, or the backdrop would vanish under the open window.
  Frames(FramesFor(0.2f));
  // The hide was stopped at some scale in between, which Initialize would otherwise take for the
  // resting one.
  Window().SetLocalScale({0.5f, 0.5f, 0.5f});
  loader_->Initialize(*window_);
  loader_->Show(nullptr);
  Frames(FramesFor(0.5f));
  EXPECT_TRUE(Blackout().Enabled());
  EXPECT_NEAR(Blackout().Color().a, 0.5f, 1e-4f);
}

}  // namespace

// Work that needs SDL's events but not the window (the sound device) can begin while the window
// and its context are made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/window/Window.h"
#include "support/EngineFixture.h"

namespace {

class WindowOpening : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();  // the sound device goes before SDL stops with the window
    window_.reset();
  }
  std::unique_ptr<engine::Window> window_;
};

TEST_F(WindowOpening, TheEarlyHookRunsOnceBeforeTheWindowExistsAndASoundDeviceBegunThereOpens) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int early = 0;
  int stops = 0;
  bool windowThen = true;
  engine::Window::Options options;
  options.onEventsReady = [&] {
    ++early;
    windowThen = engine::Window::Current() != nullptr;
    engine::Audio::SetOutput(engine::AudioOutput::Device);
  };
  options.beforeEventsStop = [&] { ++stops; };
  std::string error;
  window_ = engine::Window::Open(options, error);
  const bool opened = engine::Audio::DeviceOpen();  // waits for the opener
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  if (!window_) GTEST_SKIP() << "no display: " << error;
  EXPECT_EQ(early, 1);
  EXPECT_FALSE(windowThen) << "the hook ran after the window was made";
  EXPECT_EQ(stops, 0) << "the window opened: nothing was stopped";
  EXPECT_TRUE(opened);
  EXPECT_EQ(engine::Window::Current(), window_.get());
}

}  // namespace

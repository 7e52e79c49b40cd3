// The sound device opens on its own thread from the moment the output is chosen; the main thread
// sees the outcome at its first use, so no sound is lost or heard late while it opens.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestInput.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using engine::Audio;
using engine::AudioClip;

// SDL_AUDIODRIVER for one test. Set before the output is chosen and put back only after the
// opener has read it (the first use of the device waits for it).
class DriverEnv {
 public:
  explicit DriverEnv(const char* driver) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    had_ = before != nullptr;
    if (had_) saved_ = before;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverEnv() {
    if (had_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

class AudioDeviceOpeningTest : public audio_testing::AudioFixture {
 protected:
  // Frames until the device has recorded `samples`, or about two seconds.
  std::vector<float> RecordedByDevice(size_t samples) {
    std::vector<float> r;
    for (int i = 0; i < 200 && r.size() < samples; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      r = Audio::Recording();
    }
    return r;
  }
  engine::testkit::TestInput input_;
};

TEST_F(AudioDeviceOpeningTest, ASoundAskedForWhileTheDeviceOpensIsHeardFromItsFirstBlock) {
  {
    DriverEnv env("dummy");
    Audio::StartRecording();
    Audio::SetOutput(engine::AudioOutput::Device);
    // Straight away, while the opener is (most likely) still at work.
    Audio::Play(Constant(0.3f, 5.0f), {.loop = true});
  }
  ASSERT_TRUE(Audio::DeviceOpen());
  const std::vector<float> r = RecordedByDevice(4096);
  ASSERT_GE(r.size(), 4096u);
  // Past the voice's fade-in of a few milliseconds, in the device's very first block.
  EXPECT_NEAR(r[600], 0.3f, 1e-6f);
  EXPECT_NEAR(r[4000], 0.3f, 1e-6f);
}

TEST_F(AudioDeviceOpeningTest, AFocusLostBeforeTheFirstSoundKeepsTheOpenedDeviceQuiet) {
  engine::Runtime::SetInputSource(&input_);
  {
    DriverEnv env("dummy");
    Audio::StartRecording();
    Audio::SetOutput(engine::AudioOutput::Device);
    input_.Focus(false);
    Frames(2);  // the first frame waits for the device, which must stay paused
  }
  Audio::Play(Constant(0.3f, 5.0f), {.loop = true});
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(Audio::Recording().empty()) << "the device played while the game was away";
  input_.Focus(true);
  const std::vector<float> r = RecordedByDevice(4096);
  ASSERT_GE(r.size(), 4096u);
  EXPECT_NEAR(r[2000], 0.3f, 1e-6f);
}

TEST_F(AudioDeviceOpeningTest, TheRuntimeGoingWhileTheDeviceOpensWaitsForItAndStartsAfresh) {
  const struct {
    const char* driver;
    bool opens;
  } cases[] = {{"dummy", true}, {"no-such-driver", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    {
      DriverEnv env(c.driver);
      Audio::SetOutput(engine::AudioOutput::Device);
      engine::Runtime::Reset();  // before anything used the device: the opener is waited for
    }
    // A fresh runtime has no device and mixes in the frame loop again.
    EXPECT_FALSE(Audio::DeviceOpen());
    Audio::StartRecording();
    Audio::Play(Constant(0.25f, 1.0f));
    Frames(2);
    const std::vector<float> r = Audio::Recording();
    ASSERT_EQ(r.size(), 2u * 800u);
    EXPECT_NEAR(r[1000], 0.25f, 1e-6f);
    engine::Runtime::Reset();
  }
  EXPECT_FALSE(Logged(engine::LogType::Warning, "Audio:")) << "no outcome was ever used, so none is reported";
}

TEST_F(AudioDeviceOpeningTest, ChoosingTheDeviceTwiceOpensItOnce) {
  {
    DriverEnv env("no-such-driver");
    Audio::SetOutput(engine::AudioOutput::Device);
    Audio::SetOutput(engine::AudioOutput::Device);
    EXPECT_FALSE(Audio::DeviceOpen());
  }
  Audio::SetOutput(engine::AudioOutput::Device);
  Audio::StartRecording();
  Audio::Play(Constant(0.5f, 1.0f));
  Frames(1);
  int warnings = 0;
  for (const auto& [type, message] : log_) warnings += type == engine::LogType::Warning && message.find("Audio:") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Audio::Recording().size(), 800u) << "the frame loop mixes, as without a device";
}

}  // namespace

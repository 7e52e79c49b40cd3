/*
 * Runs the sound system through the engine's frame loop and compares the recorded samples with
 * values worked out by hand. The recording must be started before the frames that are to be in it,
 * since it is filled as they run. A frame adds 800 samples, so index n * 800 is the first sample
 * after n recorded frames. With the device as output the mix runs on the device's thread instead,
 * and falls back to the frame loop when no device opens.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestInput.h"
#include "tests/engine/audio/AudioFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Audio;
using engine::AudioClip;

class AudioTest : public audio_testing::AudioFixture {
 protected:
  engine::testkit::TestInput input_;
};

TEST_F(AudioTest, TheFrameLoopMixesWhatEachFrameLastedIntoTheRecording) {
  Audio::StartRecording();
  Frames(30);
  Audio::Play(Constant(0.25f, 0.1f));
  Frames(30);
  const std::vector<float> r = Audio::Recording();
  ASSERT_EQ(r.size(), 60u * 800u);  // 1/60 s is 800 samples
  // Sample 23999 is the last of the thirty frames that ran before the clip was asked for.
  EXPECT_EQ(r[30 * 800 - 1], 0.0f);
  // Played during frame 31, heard from that frame's block on, for a tenth of a second.
  EXPECT_NEAR(r[30 * 800], 0.25f, 1e-6f);
  // 0.1 s is 4800 samples, so the clip fills 24000 to 28799 and the next sample is silent again.
  EXPECT_NEAR(r[30 * 800 + 4799], 0.25f, 1e-6f);
  EXPECT_EQ(r[30 * 800 + 4800], 0.0f);
}

TEST_F(AudioTest, WhileNothingRecordsNoVoiceIsMixedButTheBusesKeepTheirGains) {
  Audio::Play(Constant(0.5f, 10.0f), {.loop = true});
  Audio::Play(Constant(0.25f, 10.0f), {.bus = engine::AudioBus::Music});
  // The glide is to take 2 s, but only half a second of frames runs before the recording. A gain
  // still on its way down would leave the later clip well above the 0.125 expected below.
  Audio::SetBusGain(engine::AudioBus::Music, 0.5f, 2.0f);
  Frames(30);
  Audio::StartRecording();
  Frames(1);
  Audio::Play(Constant(0.25f, 1.0f), {.bus = engine::AudioBus::Music});
  Frames(1);
  const std::vector<float> r = Audio::Recording();
  ASSERT_EQ(r.size(), 2u * 800u);
  EXPECT_EQ(r[400], 0.0f) << "voices asked for before the recording are not in it";
  // The music bus's gain was asked for before: it holds, reached, by the time the recording starts.
  EXPECT_NEAR(r[800 + 400], 0.125f, 1e-6f);
}

TEST_F(AudioTest, FocusLossPausesAndFocusGainResumes) {
  engine::Runtime::SetInputSource(&input_);
  Audio::StartRecording();
  Audio::Play(Constant(0.2f, 10.0f), {.loop = true});
  Frames(10);
  input_.Focus(false);
  Frames(10);
  Audio::Play(Constant(0.5f, 0.05f));  // asked for while away: not heard, then or later
  Frames(10);
  input_.Focus(true);
  Frames(10);
  const std::vector<float> r = Audio::Recording();
  // Time away is recorded as silence, not left out, so all forty frames are there.
  ASSERT_EQ(r.size(), 40u * 800u);
  // One sample from each stretch of ten frames: playing, away, away with a second sound asked for,
  // and back again.
  EXPECT_NEAR(r[5 * 800], 0.2f, 1e-6f);
  EXPECT_EQ(r[15 * 800], 0.0f);
  EXPECT_EQ(r[25 * 800], 0.0f);
  EXPECT_NEAR(r[35 * 800], 0.2f, 1e-6f);
}

TEST_F(AudioTest, AMissingDeviceIsLoggedOnceAndTheMixGoesOn) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::SetOutput(engine::AudioOutput::Device);
  Audio::StartRecording();
  Audio::Play(Constant(0.3f, 1.0f));
  Audio::Play(Constant(0.1f, 1.0f));
  Frames(5);
  // The opener reads the variable on its own thread, so it is put back only after the frames above
  // have waited for the outcome.
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(Audio::DeviceOpen());
  int warnings = 0;
  for (const auto& [type, message] : log_) warnings += type == engine::LogType::Warning && message.find("Audio:") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "the game plays on without sound"));
  const std::vector<float> r = Audio::Recording();
  ASSERT_EQ(r.size(), 5u * 800u);
  // 0.3 + 0.1: both voices are heard in the frame loop's mix.
  EXPECT_NEAR(r[100], 0.4f, 1e-6f);
}

TEST_F(AudioTest, TheDummyDeviceMixesOnItsOwnThread) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::SetOutput(engine::AudioOutput::Device);
  Audio::StartRecording();
  Audio::Play(Constant(0.3f, 5.0f), {.loop = true});
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(Audio::DeviceOpen());
  std::vector<float> r;
  // At most 200 rounds of at least 10 ms, while 4096 samples are only about 85 ms of sound; a
  // device that never mixes fails the size check instead of hanging the test.
  for (int i = 0; i < 200 && r.size() < 4096; ++i) {
    Frames(1);  // the frame loop leaves the mix to the device
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    r = Audio::Recording();
  }
  ASSERT_GE(r.size(), 4096u);
  EXPECT_NEAR(r[2000], 0.3f, 1e-6f);
}

TEST_F(AudioTest, TheRecordingIsWrittenAsAWavFile) {
  testing_support::TempDir dir;
  Audio::StartRecording();
  Audio::Play(Constant(0.5f, 1.0f));
  Frames(6);  // 4800 samples
  std::string error;
  const std::string path = (dir.Path() / "run.wav").string();
  ASSERT_TRUE(Audio::WriteRecording(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A 44-byte header, then two bytes for each sample of the single channel.
  ASSERT_EQ(bytes.size(), 44u + 4800u * 2u);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  // The low byte comes first. The mask keeps a negative char from spreading its sign over the high
  // byte. A level of 0.5 is half of the 16-bit range, about 16384.
  const auto sample = static_cast<std::int16_t>((bytes[45] << 8) | (bytes[44] & 0xff));
  EXPECT_NEAR(sample, 16384, 2);
  EXPECT_FALSE(Audio::WriteRecording((dir.Path() / "no/such/folder/x.wav").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace

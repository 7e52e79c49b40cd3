/*
 * Drives a mixer directly, with no engine, device or thread, and reads the samples it gives.
 * Voices are started under ids the caller picks, and time passes only when Mix is called, so the
 * state left by one block is where the next begins. Most checks rest on flat clips, whose output
 * shows the gain at work.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::AudioClipHandle;
using engine::Mixer;

AudioClipHandle Constant(float value, size_t samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(samples, value);
  return clip;
}

// Rises from 0 and stops one step short of 0.5: ten samples run 0, 0.05 and so on up to 0.45.
AudioClipHandle Ramp(size_t samples) {
  auto clip = std::make_shared<AudioClip>();
  for (size_t i = 0; i < samples; ++i) clip->samples.push_back(0.5f * static_cast<float>(i) / static_cast<float>(samples));
  return clip;
}

// Moves the mixer on by `frames` samples. Some callers drop the result because they only need the
// time to pass.
std::vector<float> Mix(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames));
  m.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, VoicesAddUpScaledByTheirVolume) {
  Mixer m;
  m.Play(1, Constant(0.2f, 100), {.volume = 1.0f});
  m.Play(2, Constant(0.1f, 100), {.volume = 0.5f});
  const auto out = Mix(m, 50);
  // 0.2 * 1 + 0.1 * 0.5 = 0.25. The block is shorter than the clips, so both voices are still
  // there afterwards.
  for (float s : out) EXPECT_NEAR(s, 0.25f, 1e-6f);
  EXPECT_EQ(m.VoiceCount(), 2);
}

TEST(Mixer, AOneShotEndsAndALoopWrapsAround) {
  Mixer m;
  m.Play(1, Constant(0.3f, 40), {});
  m.Play(2, Ramp(10), {.loop = true, .bus = AudioBus::Music});
  const auto out = Mix(m, 100);
  EXPECT_NEAR(out[39], 0.3f + 0.45f, 1e-5f);  // last sample of the one-shot, last of the ramp
  EXPECT_NEAR(out[40], 0.0f, 1e-5f);         // one-shot gone; the ramp begins again
  // Sample 95 is the sixth of the ramp's tenth pass: 0.5 * 5 / 10.
  EXPECT_NEAR(out[95], 0.25f, 1e-5f);
  EXPECT_EQ(m.VoiceCount(), 1);
  EXPECT_FALSE(m.IsPlaying(1));
  EXPECT_TRUE(m.IsPlaying(2));
}

TEST(Mixer, PitchChangesTheRateAndSoTheLength) {
  struct Case {
    float pitch;
    int heardSamples;
  };
  for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
    Mixer m;
    m.Play(1, Constant(0.5f, 100), {.pitch = c.pitch});
    const auto out = Mix(m, 400);
    int heard = 0;
    // Half the clip's level is the line between heard and silent.
    for (float s : out) heard += s > 0.25f;
    EXPECT_NEAR(heard, c.heardSamples, 1) << "pitch " << c.pitch;
  }
  // A sine an octave up crosses zero twice as often.
  auto sine = std::make_shared<AudioClip>();
  // 4800 samples hold exactly ten cycles of 100 Hz, so the loop joins without a jump that could
  // add crossings.
  for (int i = 0; i < 4800; ++i) sine->samples.push_back(0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 100.0f * i / 48000.0f));
  auto crossings = [&](float pitch) {
    Mixer m;
    m.Play(1, sine, {.pitch = pitch, .loop = true});
    const auto out = Mix(m, 4800);
    int n = 0;
    for (size_t i = 1; i < out.size(); ++i) n += (out[i - 1] < 0.0f) != (out[i] < 0.0f);
    return n;
  };
  EXPECT_NEAR(crossings(2.0f), 2 * crossings(1.0f), 2);
}

TEST(Mixer, StopAndVolumeChangesGlideInsteadOfClicking) {
  Mixer m;
  m.Play(1, Constant(0.5f, 48000), {.loop = true});
  Mix(m, 100);
  m.SetVoice(1, 0.0f, 1.0f);
  const auto fading = Mix(m, 1000);
  // Going from 0.5 to 0 must take at least 400 samples; a sudden cut would be a single step of
  // 0.5.
  for (size_t i = 1; i < fading.size(); ++i) EXPECT_LE(std::abs(fading[i] - fading[i - 1]), 0.5f / 400.0f);
  EXPECT_NEAR(fading.back(), 0.0f, 1e-6f);
  // The voice is still there at volume 0, and is brought back up so that Stop has something to
  // fade.
  m.SetVoice(1, 1.0f, 1.0f);
  Mix(m, 1000);
  m.Stop(1);
  const auto stopping = Mix(m, 1000);
  EXPECT_GT(stopping.front(), 0.4f);
  EXPECT_NEAR(stopping.back(), 0.0f, 1e-6f);
  EXPECT_EQ(m.VoiceCount(), 0);
}

TEST(Mixer, EachBusHasItsOwnGain) {
  Mixer m;
  m.Play(1, Constant(0.2f, 48000), {.bus = AudioBus::Effects});
  m.Play(2, Constant(0.1f, 48000), {.bus = AudioBus::Music});
  // 0.05 s is 2400 samples, so the glide is over by the middle of the block and its last sample
  // holds the effects voice alone.
  m.SetBusGain(AudioBus::Music, 0.0f, 0.05f);
  const auto out = Mix(m, 4800);
  EXPECT_NEAR(out[0], 0.3f, 0.01f);
  EXPECT_GT(out[1200], 0.2f + 1e-3f);  // still gliding a quarter of the way in
  EXPECT_NEAR(out.back(), 0.2f, 1e-5f);
  m.SetBusGain(AudioBus::Effects, 0.0f, 0.0f);  // at once
  EXPECT_EQ(Mix(m, 1).front(), 0.0f);
}

TEST(Mixer, TheLimiterKeepsTheSumBelowFullScaleAndLetsGoAfterwards) {
  Mixer m;
  for (int i = 1; i <= 8; ++i) m.Play(i, Constant(0.6f, 4800), {});  // 4.8 summed
  const auto loud = Mix(m, 4800);
  for (float s : loud) ASSERT_LE(std::abs(s), Mixer::kCeiling + 1e-6f);
  EXPECT_NEAR(loud[100], Mixer::kCeiling, 1e-3f);  // held at the ceiling, not clipped to silence
  // A gain of 0.25 would still let 1.2 of the 4.8 through.
  EXPECT_LT(m.LimiterGain(), 0.25f);
  // The eight loud voices ended with the block above. This one lasts two seconds, so it still
  // sounds after the second mixed next and shows the gain let go.
  m.Play(20, Constant(0.1f, 96000), {});
  Mix(m, 48000);  // a second: the release is over
  EXPECT_NEAR(m.LimiterGain(), 1.0f, 1e-3f);
  EXPECT_NEAR(Mix(m, 10)[5], 0.1f, 1e-3f);
}

TEST(Mixer, AnEmptyOrMissingClipPlaysNothing) {
  Mixer m;
  m.Play(1, nullptr, {});
  m.Play(2, std::make_shared<AudioClip>(), {});
  EXPECT_EQ(m.VoiceCount(), 0);
  // Ids that were never played are ignored by both calls.
  m.Stop(3);
  m.SetVoice(4, 1.0f, 1.0f);
  for (float s : Mix(m, 10)) EXPECT_EQ(s, 0.0f);
}

}  // namespace

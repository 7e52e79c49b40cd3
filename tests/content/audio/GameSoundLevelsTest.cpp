#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundSynth.h"
#include "game/audio/GameSounds.h"
#include "tests/game/support/GameFixture.h"

namespace {

using Varko::Audio::GameSounds;

struct Level {
  float peak = 0.0f;
  float rms = 0.0f;  // over the part that sounds (above a hundredth of the peak)
};

Level Measure(const engine::AudioClip& clip) {
  Level l;
  for (float s : clip.samples) l.peak = std::max(l.peak, std::abs(s));
  double sum = 0.0;
  size_t n = 0;
  for (float s : clip.samples) {
    if (std::abs(s) < l.peak * 0.01f) continue;
    sum += s * s;
    ++n;
  }
  l.rms = n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
  return l;
}

class GameSoundLevels : public game_testing::GameFixture {};

TEST_F(GameSoundLevels, EverySoundIsMadeNothingOutdoesTheFanfareAndTheLevelsAreEven) {
  const Level fanfare = Measure(*engine::LoadSound(GameSounds::SoundName(GameSounds::Sound::Victory)));
  for (int i = 0; i < GameSounds::kSoundCount; ++i) {
    const auto sound = static_cast<GameSounds::Sound>(i);
    const engine::AudioClipHandle clip = engine::LoadSound(GameSounds::SoundName(sound));
    ASSERT_TRUE(clip) << GameSounds::SoundName(sound);
    // Short: no long tails that blur fast play (the wind is a loop, the fanfare and the loss end a level).
    if (sound != GameSounds::Sound::Wind && sound != GameSounds::Sound::Victory && sound != GameSounds::Sound::Loss) {
      EXPECT_LE(clip->Seconds(), 0.7f) << GameSounds::SoundName(sound);
    }
    const Level l = Measure(*clip);
    if (sound == GameSounds::Sound::Victory) continue;
    EXPECT_LT(l.peak, fanfare.peak) << GameSounds::SoundName(sound);
    EXPECT_LT(l.rms, fanfare.rms) << GameSounds::SoundName(sound);
    // Within 12 dB of one another: nothing drowns the rest out, nothing is lost.
    EXPECT_GT(l.rms, fanfare.rms / 4.0f) << GameSounds::SoundName(sound);
  }
  for (int level = 0; level <= 6; ++level) {
    const engine::AudioClipHandle loop = engine::LoadLoop("music", level);
    ASSERT_TRUE(loop) << level;
    EXPECT_LT(Measure(*loop).peak, fanfare.peak / 2.0f) << "the music lies under everything";
  }
}

}  // namespace

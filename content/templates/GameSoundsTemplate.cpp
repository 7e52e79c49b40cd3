/*
 * Puts the game's sound component on the hub and fills it from a settings asset. The settings are
 * read first; if they cannot be used, the function logs the reason and leaves the hub without the
 * component. Otherwise it makes a reference for each sound the game names, a list of music loops,
 * and then copies the tuning values over unchanged.
 */
#include "content/templates/GameSoundsTemplate.h"

#include <algorithm>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/audio/GameSounds.h"
#include "platform/json/JsonRecord.h"

namespace content {

namespace {

using Varko::Audio::GameSounds;

struct GameSoundsSettings {
  std::string music;
  int musicVariants = 1;  // [0] outside the levels, [N] for "Level N"
  float coinRunWindow = 0.0f;
  float coinRunSemitones = 0.0f;
  int coinRunMaxSteps = 0;
  float climbStepSemitones = 0.0f;
  int climbMaxSteps = 0;
  float releaseQuietSpeed = 0.0f;
  float releaseLoudSpeed = 0.0f;
  float releaseQuietVolume = 0.0f;
  float windStartSpeed = 0.0f;
  float windFullSpeed = 0.0f;
  float windVolume = 0.0f;
  float musicVolume = 0.0f;
  float duckGain = 0.0f;
  float duckSeconds = 0.0f;
  float busGlideSeconds = 0.0f;
  float counterTickSeconds = 0.0f;
};
// A new tuning value takes three edits: the struct, this list and the copying at the end of
// AddGameSounds.
SKYSWING_RECORD(GameSoundsSettings, music, musicVariants, coinRunWindow, coinRunSemitones, coinRunMaxSteps,
                climbStepSemitones, climbMaxSteps, releaseQuietSpeed, releaseLoudSpeed, releaseQuietVolume,
                windStartSpeed, windFullSpeed, windVolume, musicVolume, duckGain, duckSeconds, busGlideSeconds,
                counterTickSeconds)

constexpr const char* kSettingsAsset = "GameSounds";
// Bounds the loop over the variants, so a mistyped count in the asset cannot fill the list without
// limit.
constexpr int kMaxMusicVariants = 16;

}  // namespace

void AddGameSounds(engine::GameObject& hub) {
  GameSoundsSettings settings;
  // Stands for the case where there is no asset; FromValue can replace it when the asset exists
  // but does not convert.
  std::string error = "the asset is missing";
  const auto json = engine::Resources::LoadSettings(kSettingsAsset);
  if (auto read = json ? platform::JsonRecord::FromValue<GameSoundsSettings>(*json, &error) : std::nullopt) {
    settings = *read;
  } else {
    engine::Debug::LogError(std::string("GameSounds: cannot use the settings \"") + kSettingsAsset + "\" (" + error +
                            "); the game plays without sound");
    // Leaves before AddComponent, so code that looks for GameSounds on the hub has to expect none.
    return;
  }
  auto* sounds = hub.AddComponent<GameSounds>();
  // The index is both the slot in the array and the value of the Sound enum, so the enum has to
  // run from 0 to kSoundCount - 1 without gaps.
  for (int i = 0; i < GameSounds::kSoundCount; ++i) {
    sounds->sounds[static_cast<size_t>(i)] = engine::SoundRef::Sound(GameSounds::SoundName(static_cast<GameSounds::Sound>(i)));
  }
  // With no music named, the list stays empty and the sounds still work.
  if (!settings.music.empty()) {
    // The clamp gives at least one loop and at most 16: a count of 0 becomes 1, and 40 becomes 16.
    // The count includes variant 0, so 4 gives the loop used outside the levels and those for
    // levels 1 to 3. Variants are added in order because the place in the list is the variant's
    // number.
    for (int v = 0; v < std::clamp(settings.musicVariants, 1, kMaxMusicVariants); ++v) {
      sounds->music.push_back(engine::SoundRef::Loop(settings.music, v));
    }
  }
  sounds->coinRunWindow = settings.coinRunWindow;
  sounds->coinRunSemitones = settings.coinRunSemitones;
  sounds->coinRunMaxSteps = settings.coinRunMaxSteps;
  sounds->climbStepSemitones = settings.climbStepSemitones;
  sounds->climbMaxSteps = settings.climbMaxSteps;
  sounds->releaseQuietSpeed = settings.releaseQuietSpeed;
  sounds->releaseLoudSpeed = settings.releaseLoudSpeed;
  sounds->releaseQuietVolume = settings.releaseQuietVolume;
  sounds->windStartSpeed = settings.windStartSpeed;
  sounds->windFullSpeed = settings.windFullSpeed;
  sounds->windVolume = settings.windVolume;
  sounds->musicVolume = settings.musicVolume;
  sounds->duckGain = settings.duckGain;
  sounds->duckSeconds = settings.duckSeconds;
  sounds->busGlideSeconds = settings.busGlideSeconds;
  sounds->counterTickSeconds = settings.counterTickSeconds;
}

}  // namespace content

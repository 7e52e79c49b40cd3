/*
 * Turns game cues, hook callbacks and button clicks into one-shot sounds and vibrations, and keeps
 * two looping voices, music and wind, in step with the scene and the climber. Awake subscribes to
 * cues and clicks; OnDestroy undoes that and stops both loops. Each frame Update applies the bus
 * gains, then follows the scene's music, then looks for a climber if none is held, and last sets
 * the wind from the climber's speed. One-shots go through Play, which stays silent when the clip
 * is absent.
 */
#include "game/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/FindObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/player/PlayerCore.h"
#include "game/services/MSettings.h"
#include "game/services/Vibration.h"

namespace Varko::Audio {
namespace {

using engine::AudioBus;

// Frames between looks for a climber while there is none.
constexpr int kSearchFrames = 10;

// Twelve semitones double the rate: 12 gives 2.0, 0 gives 1.0 and -12 gives 0.5.
float Pitch(float semitones) { return std::exp2(semitones / 12.0f); }

// The place of value between low and high, held to 0..1: 6 between 4 and 8 gives 0.5. When high is
// not above low there is no span to divide by, so the ramp becomes a step at high.
float Ramp(float value, float low, float high) {
  if (high <= low) return value >= high ? 1.0f : 0.0f;
  return std::clamp((value - low) / (high - low), 0.0f, 1.0f);
}

// "Level N" gives N; any other scene 0.
size_t LevelOf(const std::string& scene) {
  constexpr std::string_view kPrefix = "Level ";
  if (scene.rfind(kPrefix, 0) != 0) return 0;
  // stoi throws both on text without a number and on a number too large for an int; either ends as
  // 0, and so does a negative one. Text after the digits is ignored, so "Level 3b" gives 3.
  try {
    return static_cast<size_t>(std::max(0, std::stoi(scene.substr(kPrefix.size()))));
  } catch (...) {
    return 0;
  }
}

}  // namespace

const char* GameSounds::SoundName(Sound sound) {
  switch (sound) {
    case Sound::HookFired: return "hook_fired";
    case Sound::HookCaught: return "hook_caught";
    case Sound::Release: return "release";
    case Sound::Wind: return "wind";
    case Sound::Banana: return "banana";
    case Sound::Coin: return "coin";
    case Sound::Key: return "key";
    case Sound::ThornHit: return "thorn_hit";
    case Sound::ObstacleHit: return "obstacle_hit";
    case Sound::Fall: return "fall";
    case Sound::Loss: return "loss";
    case Sound::ClimbStep: return "climb_step";
    case Sound::TrapSwing: return "trap_swing";
    case Sound::Roof: return "roof";
    case Sound::Victory: return "victory";
    case Sound::CoinLanded: return "coin_landed";
    case Sound::CounterRoll: return "counter_roll";
    case Sound::WindowPop: return "window_pop";
    case Sound::ButtonPress: return "button_press";
  }
  return "";
}

void GameSounds::Awake() {
  SoundCues().Add(this, &GameSounds::OnCue);
  engine::Button::OnAnyClick().Add(this, &GameSounds::OnButton);
  // Sets both buses before the first Update. The stored gains start at -1, so this pass sets them
  // without a glide.
  ApplySettings();
  PrepareAhead();
}

void GameSounds::PrepareAhead() {
  // Only the loop of the scene at hand: another level's is asked for when a level is won.
  const size_t level = LevelOf(engine::SceneManager::GetActiveScene().Name());
  // Wraps the same way as FollowMusic, so the loop made ahead is the one that will play.
  if (!music.empty()) music[level % music.size()].Prepare();
  sounds[static_cast<size_t>(Sound::Wind)].Prepare();
  for (const engine::SoundRef& sound : sounds) sound.Prepare();
}

void GameSounds::OnDestroy() {
  SoundCues().Remove(this, &GameSounds::OnCue);
  engine::Button::OnAnyClick().Remove(this, &GameSounds::OnButton);
  engine::Audio::Stop(wind_);
  engine::Audio::Stop(musicVoice_);
}

void GameSounds::Update() {
  ApplySettings();
  FollowMusic();
  FollowPlayer();
  // The wind rises with the climber's speed.
  const float speed = player_ ? PlayerSpeed() : 0.0f;
  const float wind = windVolume * Ramp(speed, windStartSpeed, windFullSpeed);
  // windHeard_ is the volume last sent. Changes of 0.01 or less are not sent, so the voice may lag
  // by that much; the pitch, 0.85 to 1.15, moves only together with the volume.
  if (wind_ != 0 && std::abs(wind - windHeard_) > 0.01f) {
    engine::Audio::SetVoice(wind_, wind, 0.85f + 0.3f * Ramp(speed, windStartSpeed, windFullSpeed));
    windHeard_ = wind;
  }
}

void GameSounds::Play(Sound sound, float volume, float semitones) {
  const engine::AudioClipHandle& clip = sounds[static_cast<size_t>(sound)].Get();
  if (clip) engine::Audio::Play(clip, {.volume = volume, .pitch = Pitch(semitones)});
}

// Needs the player's setting, the hub and its vibration service; if one is missing, nothing
// happens. LongVibration follows the same rule.
void GameSounds::ShortVibration() {
  auto* hub = TAK::Main::Core::GameCore::Instance();
  if (TAK::Settings::MSettings::Instance().Vibration() && hub && hub->Vibration()) hub->Vibration()->VibrateShort();
}

void GameSounds::LongVibration() {
  auto* hub = TAK::Main::Core::GameCore::Instance();
  if (TAK::Settings::MSettings::Instance().Vibration() && hub && hub->Vibration()) hub->Vibration()->VibrateLong();
}

void GameSounds::OnCue(SoundCue cue, float amount) {
  switch (cue) {
    case SoundCue::Banana: Play(Sound::Banana); break;
    case SoundCue::Coin: {
      // Coins taken in quick succession chime higher and higher.
      const float now = engine::Time::Now();
      // The window counts from the previous coin, not from the start of the run. With a window of
      // 1 s and at least two steps allowed, coins at 5.0, 5.4 and 5.9 give steps 0, 1 and 2, and
      // one at 8.0 starts over at 0.
      coinRun_ = now - lastCoinAt_ <= coinRunWindow ? std::min(coinRun_ + 1, coinRunMaxSteps) : 0;
      lastCoinAt_ = now;
      Play(Sound::Coin, 1.0f, coinRunSemitones * static_cast<float>(coinRun_));
      break;
    }
    case SoundCue::Key:
      Play(Sound::Key);
      ShortVibration();
      break;
    case SoundCue::ObstacleHit:
      Play(Sound::ObstacleHit);
      LongVibration();
      break;
    case SoundCue::Fall: Play(Sound::Fall); break;
    case SoundCue::Loss:
      Play(Sound::Loss);
      LongVibration();
      break;
    case SoundCue::ClimbStep: {
      // The cast drops the fraction: 3.7 becomes 3 and gives step 2, if climbMaxSteps allows it.
      // Amounts below 2 keep the plain pitch. The clamp needs climbMaxSteps to be 0 or more.
      const int step = std::clamp(static_cast<int>(amount) - 1, 0, climbMaxSteps);
      Play(Sound::ClimbStep, 1.0f, climbStepSemitones * static_cast<float>(step));
      break;
    }
    case SoundCue::TrapSwing:
      // The finisher's traps swing together all level long: heard once a frame, and only while
      // the climber is on the wall among them.
      if (!player_ || !player_->IsClimbing() || engine::Time::FrameCount() == trapFrame_) break;
      trapFrame_ = engine::Time::FrameCount();
      Play(Sound::TrapSwing);
      break;
    case SoundCue::Roof: Play(Sound::Roof); break;
    case SoundCue::Victory:
      Play(Sound::Victory);
      // The next level's loop, made while the result shows.
      if (const size_t next = LevelOf(engine::SceneManager::GetActiveScene().Name()) + 1; next < music.size()) music[next].Prepare();
      // Unscaled time, so the duck lasts as long even when game time is slowed. The call below
      // starts the glide down now; a later pass from Update brings the music back.
      duckUntil_ = engine::Time::UnscaledNow() + duckSeconds;
      ApplySettings();
      break;
    case SoundCue::CoinLanded: Play(Sound::CoinLanded); break;
    case SoundCue::CounterRoll: {
      // A roll shows many numbers a second; it ticks at its own pace.
      const float now = engine::Time::UnscaledNow();
      if (now - lastTickAt_ < counterTickSeconds) break;
      // Moves only when a tick sounds, so skipped cues do not push the next one away: with 0.05 s
      // between ticks, cues at 0, 0.02, 0.04 and 0.06 tick at 0 and 0.06.
      lastTickAt_ = now;
      Play(Sound::CounterRoll);
      break;
    }
    case SoundCue::WindowPop: Play(Sound::WindowPop); break;
  }
}

void GameSounds::OnButton(engine::Button&) { Play(Sound::ButtonPress); }

// Does nothing while a climber is held. Once the reference is empty, the old wind is stopped
// before a new climber is sought. The countdown starts at 0, so the first call looks at once;
// after a miss nine calls return early and the tenth looks again.
void GameSounds::FollowPlayer() {
  if (player_) return;
  if (wind_ != 0) {
    engine::Audio::Stop(wind_);
    wind_ = 0;
  }
  if (--searchCountdown_ > 0) return;
  searchCountdown_ = kSearchFrames;
  Player::PlayerCore* player = engine::FindObjectOfType<Player::PlayerCore>();
  if (!player) return;
  player_ = player;
  // The climber keeps these callbacks and may outlive this object, so they hold a Ref and test it
  // instead of capturing this.
  const engine::Ref<GameSounds> self(this);
  player->OnHookFire([self] {
    if (self) self.Get()->HookFired();
  });
  player->OnHookAttach([self] {
    if (self) self.Get()->HookAttached();
  });
  player->OnHookRelease([self] {
    if (self) self.Get()->HookReleased();
  });
  if (const auto& clip = sounds[static_cast<size_t>(Sound::Wind)].Get()) {
    // Starts silent, matching windHeard_, and Update raises it. Without a clip wind_ stays 0 and
    // Update leaves the wind alone.
    wind_ = engine::Audio::Play(clip, {.volume = 0.0f, .loop = true});
    windHeard_ = 0.0f;
  }
}

float GameSounds::PlayerSpeed() const {
  const engine::Rigidbody* body = player_ ? player_->ownRigidbody.Get() : nullptr;
  return body ? body->Velocity().Magnitude() : 0.0f;
}

void GameSounds::HookFired() { Play(Sound::HookFired); }

void GameSounds::HookAttached() {
  // A thorny point hurts as it is caught.
  if (player_ && player_->GetDamagingTarget()) {
    Play(Sound::ThornHit);
    LongVibration();
    return;
  }
  Play(Sound::HookCaught);
  ShortVibration();
}

void GameSounds::HookReleased() {
  const float loud = Ramp(PlayerSpeed(), releaseQuietSpeed, releaseLoudSpeed);
  // With a quiet volume of 0.4 and speeds from 5 to 15, a release at 10 gives 0.4 + 0.6 * 0.5 =
  // 0.7.
  Play(Sound::Release, releaseQuietVolume + (1.0f - releaseQuietVolume) * loud);
}

// Polls the settings and the clock, and sends a gain only when it differs from the last one sent.
// A stored gain below 0 marks a bus not set yet, whose first gain applies at once; later ones
// glide. With a music volume of 0.8 and a duck share of 0.25, the music drops to 0.2 until
// duckUntil_.
void GameSounds::ApplySettings() {
  const TAK::Settings::MSettings& settings = TAK::Settings::MSettings::Instance();
  const float effects = settings.Sound() ? 1.0f : 0.0f;
  const bool ducked = engine::Time::UnscaledNow() < duckUntil_;
  const float musicGain = settings.Music() ? musicVolume * (ducked ? duckGain : 1.0f) : 0.0f;
  if (effects != effectsGain_) {
    engine::Audio::SetBusGain(AudioBus::Effects, effects, effectsGain_ < 0.0f ? 0.0f : busGlideSeconds);
    effectsGain_ = effects;
  }
  if (musicGain != musicGain_) {
    engine::Audio::SetBusGain(AudioBus::Music, musicGain, musicGain_ < 0.0f ? 0.0f : busGlideSeconds);
    musicGain_ = musicGain;
  }
}

void GameSounds::FollowMusic() {
  const engine::Scene& scene = engine::SceneManager::GetActiveScene();
  // The same level again (a retry) keeps its loop going.
  if (musicStarted_ && scene.Name() == musicScene_) return;
  // Marked as handled before a loop is known to exist, so a scene without one is not tried again
  // every frame. The flag is needed beside the name because a first scene with an empty name would
  // equal the empty musicScene_.
  musicStarted_ = true;
  musicScene_ = scene.Name();
  engine::Audio::Stop(musicVoice_);
  // Cleared so that a scene with no loop to play leaves no old voice id behind.
  musicVoice_ = 0;
  if (music.empty()) return;
  // With 4 loops, level 7 plays loop 3. The test for an empty list above also keeps this from
  // dividing by zero.
  const engine::AudioClipHandle& loop = music[LevelOf(scene.Name()) % music.size()].Get();
  if (loop) musicVoice_ = engine::Audio::Play(loop, {.loop = true, .bus = AudioBus::Music});
}

}  // namespace Varko::Audio

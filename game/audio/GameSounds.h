#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SoundCue.h"

namespace engine {
class Button;
}
namespace Varko::Player {
class PlayerCore;
}

namespace Varko::Audio {

// The game's ear and hand, on the hub for the whole process: it turns what happens (the hook's
// events, the cues of pickups, hits, the climb, the result windows, any button) into sounds on the
// effects bus and vibrations, plays the level's music loop on the music bus (ducked under the
// fanfare), keeps the wind up with the climber's speed, and applies the player's settings the
// frame they change.
class GameSounds : public engine::Behaviour {
 public:
  enum class Sound {
    HookFired, HookCaught, Release, Wind, Banana, Coin, Key, ThornHit, ObstacleHit, Fall, Loss,
    ClimbStep, TrapSwing, Roof, Victory, CoinLanded, CounterRoll, WindowPop, ButtonPress,
  };
  static constexpr int kSoundCount = static_cast<int>(Sound::ButtonPress) + 1;
  // The sound's file under content/sounds/ ("hook_fired").
  static const char* SoundName(Sound sound);

  // Authored by the hub's template from content/sounds/ and content/resources/GameSounds.json;
  // each is made when it is first played, or ahead of that on the sound library's worker.
  std::array<engine::SoundRef, kSoundCount> sounds{};
  // The music loop outside the levels ([0]) and of each level's time of day ([N] for "Level N").
  std::vector<engine::SoundRef> music;
  float coinRunWindow = 0.0f;     // seconds between coins that keep a run going
  float coinRunSemitones = 0.0f;  // rise per coin of a run
  int coinRunMaxSteps = 0;
  float climbStepSemitones = 0.0f;  // rise per multiplier step of the climb
  int climbMaxSteps = 0;
  float releaseQuietSpeed = 0.0f;  // the whoosh is quietest at or below this speed (units/s)
  float releaseLoudSpeed = 0.0f;   // and full at or above this one
  float releaseQuietVolume = 0.0f;
  float windStartSpeed = 0.0f;  // the wind rises from this speed
  float windFullSpeed = 0.0f;   // to its full volume here
  float windVolume = 0.0f;
  float musicVolume = 0.0f;
  float duckGain = 0.0f;      // the music's share while the fanfare plays
  float duckSeconds = 0.0f;
  float busGlideSeconds = 0.0f;  // how fast a switch in the settings fades its bus
  float counterTickSeconds = 0.0f;  // the least time between two ticks of a rolling counter

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnCue(SoundCue cue, float amount);
  void OnButton(engine::Button& button);
  void Play(Sound sound, float volume = 1.0f, float semitones = 0.0f);
  void ShortVibration();
  void LongVibration();
  void FollowPlayer();
  void HookFired();
  void HookAttached();
  void HookReleased();
  void ApplySettings();
  void FollowMusic();
  // Has the worker make what the game will soon play: the scene's loop and the wind first.
  void PrepareAhead();
  float PlayerSpeed() const;

  engine::Ref<Player::PlayerCore> player_;
  int searchCountdown_ = 0;
  engine::VoiceId wind_ = 0;
  float windHeard_ = -1.0f;
  float lastCoinAt_ = -1e9f;
  int coinRun_ = 0;
  float lastTickAt_ = -1e9f;
  std::int64_t trapFrame_ = -1;
  bool musicStarted_ = false;
  std::string musicScene_;
  engine::VoiceId musicVoice_ = 0;
  float duckUntil_ = -1.0f;
  float effectsGain_ = -1.0f;
  float musicGain_ = -1.0f;
};

}  // namespace Varko::Audio

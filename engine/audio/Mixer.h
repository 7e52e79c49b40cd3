#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound buses; each has its own gain on top of its voices'.
enum class AudioBus { Effects = 0, Music = 1 };
inline constexpr int kAudioBusCount = 2;

using VoiceId = std::uint64_t;

struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;  // playback rate: 2 is an octave up
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
};

// Mixes voices (clips with volume, pitch and looping) through their buses into one mono signal,
// then through a peak limiter on the master, so the sum never leaves [-ceiling, ceiling]. Gains
// glide over a few milliseconds and a stopped voice fades out, so nothing clicks. Pure and
// deterministic: the same calls and block sizes give the same samples.
class Mixer {
 public:
  static constexpr float kCeiling = 0.89f;         // about -1 dBFS
  static constexpr float kGainGlideSeconds = 0.01f;
  static constexpr float kLimiterReleaseSeconds = 0.08f;

  void Play(VoiceId id, AudioClipHandle clip, VoiceParams params);
  void Stop(VoiceId id);
  void SetVoice(VoiceId id, float volume, float pitch);
  // The bus's gain glides to `gain` over `seconds` (at least the glide); 0 seconds sets it at once.
  void SetBusGain(AudioBus bus, float gain, float seconds);
  void StopAll();

  // Adds nothing and writes `frames` samples to `out`.
  void Mix(float* out, int frames);

  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  bool IsPlaying(VoiceId id) const;
  // The gain the limiter applies now (1: not limiting).
  float LimiterGain() const { return limiterGain_; }

 private:
  struct Voice {
    VoiceId id;
    AudioClipHandle clip;
    double position = 0.0;
    float pitch = 1.0f;
    float volume = 1.0f;  // the target
    float gain = 0.0f;    // what is applied now, gliding to volume
    bool loop = false;
    bool stopping = false;
    AudioBus bus = AudioBus::Effects;
  };
  struct Bus {
    float gain = 1.0f;
    float target = 1.0f;
    float step = 0.0f;  // per sample
  };

  Voice* Find(VoiceId id);
  // Adds one voice into the bus buffer; false when it has finished.
  bool MixVoice(Voice& v, float* bus, int frames);

  std::vector<Voice> voices_;
  std::array<Bus, kAudioBusCount> buses_{};
  std::array<std::vector<float>, kAudioBusCount> scratch_;
  float limiterGain_ = 1.0f;
};

}  // namespace engine

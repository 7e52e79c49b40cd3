#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// The engine system behind Audio. The main thread queues commands under a lock held only to
// append; the mixing side (the device's thread, or the frame loop without a device) swaps the
// queue out under the same lock at the start of each block and mixes without it.
class AudioSystem : public EngineSystem {
 public:
  AudioSystem() = default;
  ~AudioSystem() override;

  void OnInput() override;  // focus
  void OnDraw() override;   // the frame's block, without a device (after everything of the frame played)
  int Order() const override { return 1000; }

  struct Command {
    enum class Kind { Play, Stop, SetVoice, SetBus, StopAll } kind = Kind::Play;
    VoiceId id = 0;
    AudioClipHandle clip = nullptr;
    VoiceParams params = {};
    AudioBus bus = AudioBus::Effects;
    float gain = 0.0f;
    float seconds = 0.0f;
  };

  void SetOutput(AudioOutput output) { output_ = output; }
  bool DeviceOpen() const { return device_ != nullptr; }
  VoiceId Play(const AudioClipHandle& clip, VoiceParams params);
  void Queue(Command command);
  float BusGain(AudioBus bus) const { return busGains_[static_cast<int>(bus)]; }
  void SetBusGainAsked(AudioBus bus, float gain) { busGains_[static_cast<int>(bus)] = gain; }

  void StartRecording();
  std::vector<float> Recording();

 private:
  // Opens the device at the first sound, once; a failure is logged once and the frame loop mixes.
  void StartLazily();
  // Mixing side: applies the queued commands, then mixes a block (and records it).
  void MixBlock(float* out, int frames);
  // The frame loop while nothing records: takes the queued commands, keeps the buses' gains
  // (reached at once) and drops the voices, which nobody would hear.
  void SkipBlock();

  AudioOutput output_ = AudioOutput::Buffer;
  bool tried_ = false;
  bool paused_ = false;
  VoiceId nextId_ = 1;
  double owed_ = 0.0;  // samples the frame loop still owes the mix
  std::array<float, kAudioBusCount> busGains_{1.0f, 1.0f};
  std::vector<float> block_;

  std::mutex queueMutex_;
  std::vector<Command> queue_;
  std::vector<Command> taking_;  // mixing side only
  Mixer mixer_;                  // mixing side only

  std::mutex recordMutex_;
  bool recording_ = false;
  std::vector<float> recorded_;

  std::unique_ptr<AudioDevice> device_;  // last: closed (its callback stopped) before the rest goes
};

}  // namespace engine

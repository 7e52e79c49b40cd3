#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// The engine system behind Audio. The main thread queues commands under a lock held only to
// append; the mixing side (the device's thread, or the frame loop without a device) swaps the
// queue out under the same lock at the start of each block and mixes without it.
//
// Threads and the device: choosing the device output starts opening it on the opener thread, so
// the slow parts (starting the sound system, and stopping it again when nothing opens) overlap
// the game's own start. The opener writes only the device and its outcome, under deviceMutex_,
// then at most stops a failed attempt's subsystem. The main thread waits for the outcome at its
// first use of the device (a sound, a frame's block, a focus change), so it sees the same order of
// events as when it opened the device itself; from then on the device is the main thread's (and
// its callback's). The opener is joined before the device closes.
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

  // The device output starts opening the device, once (on the opener thread where the device
  // allows it; otherwise at the first sound).
  void SetOutput(AudioOutput output);
  bool DeviceOpen();
  VoiceId Play(const AudioClipHandle& clip, VoiceParams params);
  void Queue(Command command);
  float BusGain(AudioBus bus) const { return busGains_[static_cast<int>(bus)]; }
  void SetBusGainAsked(AudioBus bus, float gain) { busGains_[static_cast<int>(bus)] = gain; }

  void StartRecording();
  std::vector<float> Recording();

 private:
  // Main thread: the outcome of opening the device, waited for (or the device opened now) at its
  // first use; a failure is logged once and the frame loop mixes.
  void Settle();
  // The opening itself, on the opener thread or the main one.
  void OpenDevice(bool onOpener);
  // Mixing side: applies the queued commands, then mixes a block (and records it).
  void MixBlock(float* out, int frames);
  // The frame loop while nothing records: takes the queued commands, keeps the buses' gains
  // (reached at once) and drops the voices, which nobody would hear.
  void SkipBlock();

  AudioOutput output_ = AudioOutput::Buffer;
  bool opening_ = false;  // the device has been asked for
  bool settled_ = false;  // main thread: the outcome is known and applied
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

  std::mutex deviceMutex_;
  std::condition_variable outcome_;
  bool outcomeKnown_ = false;  // under deviceMutex_, as are device_ and deviceError_ until then
  std::string deviceError_;
  std::thread opener_;

  std::unique_ptr<AudioDevice> device_;  // last: closed (its callback stopped) before the rest goes
};

}  // namespace engine

/*
 * Passes sound requests from the game to the mixer through a locked queue. MixBlock empties the
 * queue and mixes a block, called by the device when there is one and otherwise by OnDraw, which
 * makes as many samples as the frame lasted, for the recording. The device may be opened on a
 * separate thread, so code here calls Settle, which waits for the outcome, before it relies on
 * device_.
 */
#include "engine/audio/Audio.h"

#include <cmath>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioSystem& Sys() { return Runtime::GetSystem<AudioSystem>(); }

}  // namespace

AudioSystem::~AudioSystem() {
  // The opener writes to this object, and destroying a thread that is still joinable ends the
  // program. The device goes next, while the mixer and queue its callback uses still exist.
  if (opener_.joinable()) opener_.join();
  device_.reset();
}

void AudioSystem::SetOutput(AudioOutput output) {
  output_ = output;
  // Opening is begun at most once; later calls just store the choice.
  if (output != AudioOutput::Device || opening_) return;
  opening_ = true;
  if (!AudioDevice::OpensOffMainThread()) return;  // opened at the first use instead
  try {
    opener_ = std::thread([this] { OpenDevice(true); });
  } catch (const std::system_error&) {
    // No thread to spare: opened at the first use.
  }
}

void AudioSystem::OpenDevice(bool onOpener) {
  std::string error;
  std::function<void()> undo;
  std::unique_ptr<AudioDevice> device =
      AudioDevice::Open([this](float* out, int frames) { MixBlock(out, frames); }, error, onOpener ? &undo : nullptr);
  {
    // The lock covers just the handing over of the result, not the opening, which may take long.
    const std::lock_guard lock(deviceMutex_);
    device_ = std::move(device);
    deviceError_ = std::move(error);
    outcomeKnown_ = true;
  }
  outcome_.notify_all();
  // Run after the outcome is announced, so Settle does not wait for it.
  if (undo) undo();
}

void AudioSystem::Settle() {
  if (settled_ || !opening_) return;
  settled_ = true;
  // Not joinable means that no opener was started, so the device is opened here, on the calling
  // thread.
  if (opener_.joinable()) {
    std::unique_lock lock(deviceMutex_);
    outcome_.wait(lock, [this] { return outcomeKnown_; });
  } else {
    OpenDevice(false);
  }
  if (!device_) {
    Debug::LogWarning("Audio: " + deviceError_ + "; the game plays on without sound");
    return;
  }
  // The game may have lost focus before the device was asked for, so the device is given the
  // current state.
  device_->SetPaused(paused_);
}

bool AudioSystem::DeviceOpen() {
  Settle();
  return device_ != nullptr;
}

VoiceId AudioSystem::Play(const AudioClipHandle& clip, VoiceParams params) {
  Settle();
  // The id is used up even if the sound is dropped below, so no later sound gets the same one.
  const VoiceId id = nextId_++;
  // A one-shot asked for while the game is away would burst out on return: it is not heard.
  if (paused_ && !params.loop) return id;
  Queue({.kind = Command::Kind::Play, .id = id, .clip = clip, .params = params});
  return id;
}

void AudioSystem::Queue(Command command) {
  const std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(command));
}

void AudioSystem::MixBlock(float* out, int frames) {
  {
    const std::lock_guard lock(queueMutex_);
    // The lock is held for the swap alone, so the game hardly waits for the mixing. taking_ was
    // cleared after the last block, so queue_ gets an empty list back.
    taking_.swap(queue_);
  }
  // Applied in the order they were asked for, so a Stop queued after its Play finds the voice
  // already handed to the mixer.
  for (Command& c : taking_) {
    switch (c.kind) {
      case Command::Kind::Play: mixer_.Play(c.id, std::move(c.clip), c.params); break;
      case Command::Kind::Stop: mixer_.Stop(c.id); break;
      case Command::Kind::SetVoice: mixer_.SetVoice(c.id, c.params.volume, c.params.pitch); break;
      case Command::Kind::SetBus: mixer_.SetBusGain(c.bus, c.gain, c.seconds); break;
      case Command::Kind::StopAll: mixer_.StopAll(); break;
    }
  }
  taking_.clear();
  mixer_.Mix(out, frames);
  const std::lock_guard lock(recordMutex_);
  if (recording_) recorded_.insert(recorded_.end(), out, out + frames);
}

void AudioSystem::SkipBlock() {
  {
    const std::lock_guard lock(queueMutex_);
    taking_.swap(queue_);
  }
  for (Command& c : taking_) {
    // Fades jump to their end, as no samples pass here to fade over. The other requests are
    // dropped, so a loop started now is not heard in a later recording.
    if (c.kind == Command::Kind::SetBus) mixer_.SetBusGain(c.bus, c.gain, 0.0f);
  }
  taking_.clear();
}

void AudioSystem::OnInput() {
  Settle();
  const bool away = !Application::IsFocused();
  if (away == paused_) return;
  paused_ = away;
  if (device_) device_->SetPaused(paused_);
}

void AudioSystem::OnDraw() {
  Settle();
  // The device calls MixBlock itself; mixing here too would take requests from the same queue.
  if (device_) return;
  {
    // Without a device the mix is only for the recording: while nothing records, nobody would
    // hear it, so no voice is mixed. Bus gains still hold for a recording begun later.
    const std::lock_guard lock(recordMutex_);
    if (!recording_) {
      SkipBlock();
      return;
    }
  }
  owed_ += static_cast<double>(Time::UnscaledDeltaTime()) * AudioClip::kSampleRate;
  // The fraction is carried over: at 800.4 samples a frame, three frames give 800, 800 and 801,
  // with 0.2 left. The small addition keeps a rounding error such as 799.9999999 from losing a
  // sample.
  const int frames = static_cast<int>(std::floor(owed_ + 1e-6));
  if (frames <= 0) return;
  owed_ -= frames;
  block_.assign(static_cast<size_t>(frames), 0.0f);
  if (paused_) {
    // Time goes on while the game is away: the recording keeps step with it, in silence.
    const std::lock_guard lock(recordMutex_);
    if (recording_) recorded_.insert(recorded_.end(), block_.begin(), block_.end());
    return;
  }
  // MixBlock locks recordMutex_ itself, so the locks above must have ended by here.
  MixBlock(block_.data(), frames);
}

void AudioSystem::StartRecording() {
  const std::lock_guard lock(recordMutex_);
  // Samples recorded earlier stay, and new ones are added after them.
  recording_ = true;
}

std::vector<float> AudioSystem::Recording() {
  const std::lock_guard lock(recordMutex_);
  // Copied under the lock, as the device's callback may be appending.
  return recorded_;
}

void Audio::SetOutput(AudioOutput output) { Sys().SetOutput(output); }
bool Audio::DeviceOpen() { return Sys().DeviceOpen(); }
VoiceId Audio::Play(const AudioClipHandle& clip, VoiceParams params) { return Sys().Play(clip, params); }
void Audio::Stop(VoiceId id) { Sys().Queue({.kind = AudioSystem::Command::Kind::Stop, .id = id}); }
void Audio::SetVoice(VoiceId id, float volume, float pitch) {
  Sys().Queue({.kind = AudioSystem::Command::Kind::SetVoice, .id = id, .params = {.volume = volume, .pitch = pitch}});
}
void Audio::SetBusGain(AudioBus bus, float gain, float seconds) {
  // The asked gain is noted at once, while the mixer's own change waits in the queue for the next
  // block.
  Sys().SetBusGainAsked(bus, gain);
  Sys().Queue({.kind = AudioSystem::Command::Kind::SetBus, .bus = bus, .gain = gain, .seconds = seconds});
}
float Audio::BusGain(AudioBus bus) { return Sys().BusGain(bus); }
void Audio::StopAll() { Sys().Queue({.kind = AudioSystem::Command::Kind::StopAll}); }
void Audio::StartRecording() { Sys().StartRecording(); }
std::vector<float> Audio::Recording() { return Sys().Recording(); }

bool Audio::WriteRecording(const std::string& path, std::string& error) {
  return WriteWavFile(path, Sys().Recording(), AudioClip::kSampleRate, error);
}

}  // namespace engine

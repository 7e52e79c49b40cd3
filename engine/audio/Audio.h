#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

// Where the mix goes. Buffer: the frame loop mixes what each frame lasted (headless runs and
// tests: deterministic, no device), and only while a recording is kept: a voice asked for before
// the recording starts is not heard in it. Device: the sound device plays it, opened from the
// moment it is chosen (see AudioSystem); when there is none, the frame loop goes on as in Buffer
// and the game plays on silently.
enum class AudioOutput { Buffer, Device };

// The game's sound: voices played on buses through the engine's mixer. Calls come from the main
// thread and never wait on the device: they queue commands that the mixing side takes at the start
// of its next block. Focus loss pauses the sound and focus gain resumes it.
class Audio {
 public:
  static void SetOutput(AudioOutput output);
  // Whether a device is playing the mix now.
  static bool DeviceOpen();

  // A voice of the clip; its id stays valid for Stop and SetVoice until the voice ends.
  static VoiceId Play(const AudioClipHandle& clip, VoiceParams params = {});
  static void Stop(VoiceId id);
  static void SetVoice(VoiceId id, float volume, float pitch);
  // The bus's gain glides to `gain` over `seconds`; 0 seconds sets it at once.
  static void SetBusGain(AudioBus bus, float gain, float seconds = 0.0f);
  static float BusGain(AudioBus bus);  // the last gain asked for
  static void StopAll();

  // Keeps every mixed sample from now on (what a player hears, or would hear), for --audio-out
  // and for tests.
  static void StartRecording();
  static std::vector<float> Recording();
  // The recording as a 16-bit mono WAV file; false with the reason in `error`.
  static bool WriteRecording(const std::string& path, std::string& error);
};

}  // namespace engine

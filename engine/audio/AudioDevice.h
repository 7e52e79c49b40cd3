#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The device the mix is played on. One file a kind of device: AudioDeviceDesktop.cpp and
// AudioDeviceAndroid.cpp play through SDL's audio device (SdlAudioDevice), AudioDeviceWeb.cpp
// through the browser's Web Audio. The fill callback runs on the device's thread, mono samples at AudioClip::kSampleRate.
class AudioDevice {
 public:
  using Fill = std::function<void(float* out, int frames)>;

  virtual ~AudioDevice() = default;
  // Opened paused; null, with what went wrong in `error`, when there is no device to play on.
  static std::unique_ptr<AudioDevice> Open(Fill fill, std::string& error);
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine

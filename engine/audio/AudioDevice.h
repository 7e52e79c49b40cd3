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
  // Given `undoLater`, the caller is a thread of its own that runs it last, when it can wait: the
  // undoing of a failed attempt, which can be slow (SDL's audio subsystem takes up to a tenth of
  // a second to stop), and the release of what was kept for that thread are left there.
  // Otherwise all is done before returning.
  static std::unique_ptr<AudioDevice> Open(Fill fill, std::string& error, std::function<void()>* undoLater = nullptr);
  // Whether Open may run on a thread other than the main one (the browser's audio must be made
  // on the page's thread).
  static bool OpensOffMainThread();
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine

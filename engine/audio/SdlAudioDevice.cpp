/*
 * Plays the mix through SDL: the opening function builds a device object, opens it and returns it
 * only on success. From then on SDL calls back on its own thread for each block, and the callback
 * passes the buffer to the fill function. The object tracks how far opening got, so destroying it
 * undoes just that much.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice(Fill fill) : fill_(std::move(fill)) {}
  ~SdlAudioDevice() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio driver (") + SDL_GetError() + ")";
      return false;
    }
    // Set before the device is tried, so a failure below still gets the subsystem stopped.
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps this address, so the object must not move while the device is open.
    want.userdata = this;
    SDL_AudioSpec have{};
    // No format changes are allowed, so SDL converts and the callback gets what was asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      error = std::string("the audio device did not open (") + SDL_GetError() + ")";
      return false;
    }
    return true;
  }

  void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

  // The started subsystem becomes the caller's to stop.
  bool HandOverStop() {
    // Clearing the flag keeps the destructor from stopping it a second time.
    const bool started = started_;
    started_ = false;
    return started;
  }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    // SDL counts bytes: 4096 of them are 1024 mono floats.
    static_cast<SdlAudioDevice*>(self)->fill_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
  }

  Fill fill_;
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioDevice::Fill fill, std::string& error,
                                                std::function<void()>* undoLater) {
  auto device = std::make_unique<SdlAudioDevice>(std::move(fill));
  const bool opened = device->Open(error);
  if (undoLater) {
    // Taken over before `device` is destroyed on return, which would otherwise stop the subsystem
    // here and make the caller wait.
    const bool stop = !opened && device->HandOverStop();
    // SDL keeps the thread's error text until told to let it go.
    *undoLater = [stop] {
      if (stop) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      SDL_TLSCleanup();
    };
  }
  if (opened) return device;
  return nullptr;
}

}  // namespace engine

// The browser plays the mix through Web Audio: a script processor on the page's thread asks for
// each block (1024 samples, about 21 ms) and copies it out (web/library.js). Browsers keep a page's
// sound suspended until the player has touched it, so the audio context is resumed at the first
// touch, click or key.

#include "engine/audio/AudioDevice.h"

#include <emscripten.h>

#include "engine/audio/AudioClip.h"

extern "C" int skyswing_audio_open(int sampleRate, int frames, void* device);
extern "C" void skyswing_audio_pause(int paused);
extern "C" void skyswing_audio_close();

namespace engine {
namespace {

constexpr int kBlockFrames = 1024;

class WebAudioDevice : public AudioDevice {
 public:
  explicit WebAudioDevice(Fill fill) : fill_(std::move(fill)) {}
  ~WebAudioDevice() override { skyswing_audio_close(); }
  void SetPaused(bool paused) override { skyswing_audio_pause(paused ? 1 : 0); }
  void FillBlock(float* out, int frames) { fill_(out, frames); }

 private:
  Fill fill_;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Fill fill, std::string& error, std::function<void()>*) {
  auto device = std::make_unique<WebAudioDevice>(std::move(fill));
  if (!skyswing_audio_open(AudioClip::kSampleRate, kBlockFrames, device.get())) {
    error = "the browser gives the page no Web Audio";
    return nullptr;
  }
  return device;
}

bool AudioDevice::OpensOffMainThread() { return false; }

}  // namespace engine

// Called by the page's audio processor for each block it plays.
extern "C" EMSCRIPTEN_KEEPALIVE void skyswing_audio_fill(void* device, float* out, int frames) {
  static_cast<engine::WebAudioDevice*>(device)->FillBlock(out, frames);
}

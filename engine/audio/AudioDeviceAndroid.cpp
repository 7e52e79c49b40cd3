// Android plays through SDL's audio device too (SDL's Android glue opens AAudio or OpenSL ES).

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Fill fill, std::string& error, std::function<void()>* undoLater) {
  return OpenSdlAudioDevice(std::move(fill), error, undoLater);
}

// SDL reaches Java for the device: kept on the thread SDL set up.
bool AudioDevice::OpensOffMainThread() { return false; }

}  // namespace engine

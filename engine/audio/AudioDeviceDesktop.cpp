// The desktop plays through SDL's audio device.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Fill fill, std::string& error, std::function<void()>* undoLater) {
  return OpenSdlAudioDevice(std::move(fill), error, undoLater);
}

bool AudioDevice::OpensOffMainThread() { return true; }

}  // namespace engine

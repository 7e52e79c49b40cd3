#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// SDL's audio output, opened for mono float samples at the mixer's rate (SDL converts to what the
// hardware takes). The audio subsystem is started for it and stopped with it; given `undoLater`,
// stopping it after a failed attempt and SDL's state for the thread are left there (see
// AudioDevice::Open).
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioDevice::Fill fill, std::string& error,
                                                std::function<void()>* undoLater = nullptr);

}  // namespace engine

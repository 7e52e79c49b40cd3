#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace audio_testing {

// The engine with its sound system; a test may install an input source, taken off at the end.
class AudioFixture : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    engine::Runtime::SetInputSource(nullptr);
    EngineFixture::TearDown();
  }
  // A clip that holds `value` for `seconds`.
  static engine::AudioClipHandle Constant(float value, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), value);
    return clip;
  }
};

}  // namespace audio_testing

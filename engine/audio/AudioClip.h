#pragma once

#include <memory>
#include <vector>

namespace engine {

// A sound as mono samples in [-1, 1] at the mixer's rate. Clips are immutable once made and
// shared between the main thread and the mixing thread.
struct AudioClip {
  static constexpr int kSampleRate = 48000;
  std::vector<float> samples;

  float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine

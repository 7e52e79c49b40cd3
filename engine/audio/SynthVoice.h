#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::synth {

// What the sound and loop synthesisers share: waves, envelopes, filters and reading numbers.

enum class Wave { Sine, Triangle, Square, Saw, Noise };
std::optional<Wave> WaveNamed(const std::string& name);
// The object's "wave" into `wave` when it names one; false, with `error` set, when it names none
// that exists. An object without "wave" leaves `wave` as it is.
bool ReadWave(const nlohmann::ordered_json& obj, Wave& wave, std::string& error);

struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
  // The level `t` seconds into a note of `duration` seconds: a linear rise, an exponential fall
  // towards the sustain level, a linear fade at the end.
  float At(float t, float duration) const;
};

// White noise from a fixed seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// One period of the wave at phase in [0, 1).
float WaveAt(Wave wave, double phase, Noise& noise);

// In place, over the whole buffer. `wrap` runs the filter over the buffer once before, so a loop's
// start continues its end.
void LowPass(std::vector<float>& samples, float cutoffHz, bool wrap);
void HighPass(std::vector<float>& samples, float cutoffHz, bool wrap);
// Scales so that the loudest sample is `peak`; silence stays silence.
void Normalise(std::vector<float>& samples, float peak);

// Reading a description: a member that is there must be a number within [min, max], else `error`
// names it and the default is kept.
float Number(const nlohmann::ordered_json& obj, const char* key, float fallback, float min, float max, std::string& error);
Envelope ReadEnvelope(const nlohmann::ordered_json& obj, std::string& error);

}  // namespace engine::synth

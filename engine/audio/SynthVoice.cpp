/*
 * Turns description members into checked values, and computes the waves, envelope levels and
 * filters that make samples from them. The readers report through a shared `error` string that the
 * caller has to test, since the number readers return a usable default even on failure. The
 * filters and Normalise rewrite a finished buffer in place and keep no state between calls.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace engine::synth {

std::optional<Wave> WaveNamed(const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "triangle") return Wave::Triangle;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

// A "wave" that is not a string is treated like an unknown name, because get<std::string> would
// throw on it.
bool ReadWave(const nlohmann::ordered_json& obj, Wave& wave, std::string& error) {
  if (!obj.contains("wave")) return true;
  const auto named = obj["wave"].is_string() ? WaveNamed(obj["wave"].get<std::string>()) : std::nullopt;
  if (!named) {
    error = "\"wave\" must be sine, triangle, square, saw or noise";
    return false;
  }
  wave = *named;
  return true;
}

float Envelope::At(float t, float duration) const {
  if (t < 0.0f || t >= duration) return 0.0f;
  float level;
  if (t < attack) {
    // No division by zero: t is at least 0 here, so t < attack means attack is above 0.
    level = t / attack;
  } else {
    const float since = t - attack;
    // After `decay` seconds e^-5, about 0.7 % of the drop, is left: with a sustain of 0.3 the
    // level is then about 0.305.
    level = decay > 0.0f ? sustain + (1.0f - sustain) * std::exp(-5.0f * since / decay) : sustain;
  }
  const float left = duration - t;
  // Multiplies the level reached so far, so a note shorter than attack plus release still fades to
  // zero without a jump.
  if (release > 0.0f && left < release) level *= left / release;
  return level;
}

float WaveAt(Wave wave, double phase, Noise& noise) {
  const float p = static_cast<float>(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * p);
    // Runs from -1 at phase 0 up to 1 at 0.5 and back down, the two halves meeting at 1.
    case Wave::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2.0f * p - 1.0f;
    case Wave::Noise: return noise.Next();
  }
  return 0.0f;
}

namespace {

// The share of the gap to its input that a low-pass stage closes per sample; it nears 1 as the
// cutoff rises.
float Alpha(float cutoffHz) {
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / AudioClip::kSampleRate);
}

}  // namespace

// Two equal smoothing stages in a row, y2 following y1. A cutoff of 0 leaves the samples as they
// are.
void LowPass(std::vector<float>& samples, float cutoffHz, bool wrap) {
  if (samples.empty() || cutoffHz <= 0.0f) return;
  const float a = Alpha(cutoffHz);
  float y1 = 0.0f, y2 = 0.0f;
  // This pass writes nothing; it leaves y1 and y2 as they stand at the loop's end, ready for its
  // first sample.
  if (wrap) {
    for (float x : samples) {
      y1 += a * (x - y1);
      y2 += a * (y1 - y2);
    }
  }
  for (float& x : samples) {
    y1 += a * (x - y1);
    y2 += a * (y1 - y2);
    x = y2;
  }
}

void HighPass(std::vector<float>& samples, float cutoffHz, bool wrap) {
  if (samples.empty() || cutoffHz <= 0.0f) return;
  const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * cutoffHz);
  const float dt = 1.0f / AudioClip::kSampleRate;
  const float a = rc / (rc + dt);
  // back() relies on the empty check above. Starting from the last sample makes the first
  // difference span the seam.
  float y = 0.0f, prev = wrap ? samples.back() : 0.0f;
  if (wrap) {
    for (float x : samples) {
      y = a * (y + x - prev);
      prev = x;
    }
  }
  for (float& x : samples) {
    // Kept aside because x is overwritten, while the next step needs the unfiltered input.
    const float in = x;
    y = a * (y + in - prev);
    prev = in;
    x = y;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Avoids dividing by zero or blowing up near silence. Otherwise quiet sounds are raised as well
  // as loud ones lowered.
  if (loudest <= 1e-9f) return;
  const float k = peak / loudest;
  for (float& s : samples) s *= k;
}

float Number(const nlohmann::ordered_json& obj, const char* key, float fallback, float min, float max, std::string& error) {
  if (!obj.contains(key)) return fallback;
  const std::optional<float> v = JsonFloat(obj[key]);
  if (!v || *v < min || *v > max) {
    // The first message stays, so a caller can read several members and test `error` once.
    if (error.empty()) error = std::string("\"") + key + "\" must be a number from " + std::to_string(min) + " to " + std::to_string(max);
    return fallback;
  }
  return *v;
}

Envelope ReadEnvelope(const nlohmann::ordered_json& obj, std::string& error) {
  Envelope e;
  e.attack = Number(obj, "attack", e.attack, 0.0f, 10.0f, error);
  e.decay = Number(obj, "decay", e.decay, 0.0f, 10.0f, error);
  e.sustain = Number(obj, "sustain", e.sustain, 0.0f, 1.0f, error);
  e.release = Number(obj, "release", e.release, 0.0f, 10.0f, error);
  return e;
}

}  // namespace engine::synth

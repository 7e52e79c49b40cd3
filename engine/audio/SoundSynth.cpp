// A sound is a few layers of simple waves under envelopes, filtered and scaled to a peak.

#include "engine/audio/SoundSynth.h"

#include <cmath>

#include "engine/audio/SynthVoice.h"

namespace engine {
namespace {

using synth::Number;

// Bounds a layer's start and duration separately, then the whole sound in SynthesiseSound.
constexpr float kMaxSeconds = 10.0f;

struct Layer {
  synth::Wave wave = synth::Wave::Sine;
  float frequency = 440.0f;
  float frequencyEnd = 440.0f;
  float start = 0.0f;
  float duration = 0.1f;
  float volume = 1.0f;
  float noise = 0.0f;
  float vibratoRate = 0.0f;
  float vibratoDepth = 0.0f;
  synth::Envelope envelope;
};

// Number carries on after a bad member and keeps the first message, so the fields are read in one
// run and the empty check at the end decides. `error` must therefore come in empty.
bool ReadLayer(const nlohmann::ordered_json& j, Layer& layer, std::string& error) {
  if (!j.is_object()) {
    error = "every layer must be an object";
    return false;
  }
  if (!synth::ReadWave(j, layer.wave, error)) return false;
  layer.frequency = Number(j, "frequency", layer.frequency, 1.0f, 20000.0f, error);
  // Falls back to the frequency just read, so it has to come second: with 660 and no end given,
  // both are 660 and the pitch holds still.
  layer.frequencyEnd = Number(j, "frequencyEnd", layer.frequency, 1.0f, 20000.0f, error);
  layer.start = Number(j, "start", 0.0f, 0.0f, kMaxSeconds, error);
  layer.duration = Number(j, "duration", layer.duration, 0.001f, kMaxSeconds, error);
  layer.volume = Number(j, "volume", 1.0f, 0.0f, 4.0f, error);
  layer.noise = Number(j, "noise", 0.0f, 0.0f, 1.0f, error);
  layer.vibratoRate = Number(j, "vibratoRate", 0.0f, 0.0f, 100.0f, error);
  layer.vibratoDepth = Number(j, "vibratoDepth", 0.0f, 0.0f, 24.0f, error);
  layer.envelope = synth::ReadEnvelope(j, error);
  return error.empty();
}

// Adds to what `out` already holds, so overlapping layers mix. Samples past its end are dropped:
// start and duration are rounded separately and together can reach beyond the buffer.
void Render(const Layer& layer, std::vector<float>& out, std::uint32_t seed) {
  synth::Noise noise(seed);
  const auto first = static_cast<size_t>(std::lround(layer.start * AudioClip::kSampleRate));
  const auto count = static_cast<size_t>(std::lround(layer.duration * AudioClip::kSampleRate));
  // For 660 to 990 this is 1.5, so halfway through the layer the pitch is 660 * 1.5^0.5, about 808
  // Hz.
  const double ratio = layer.frequencyEnd / layer.frequency;
  double phase = 0.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / AudioClip::kSampleRate;
    double f = layer.frequency * std::pow(ratio, t / layer.duration);
    // Twelve semitones double the frequency, so a depth of 12 swings it between half and twice its
    // value.
    if (layer.vibratoDepth > 0.0f) f *= std::exp2(layer.vibratoDepth / 12.0f * std::sin(6.2831853f * layer.vibratoRate * t));
    float s = synth::WaveAt(layer.wave, phase, noise);
    if (layer.noise > 0.0f) s = s * (1.0f - layer.noise) + noise.Next() * layer.noise;
    out[first + i] += s * layer.volume * layer.envelope.At(t, layer.duration);
    // The phase is summed step by step because f changes; f * t would make the wave jump. Dropping
    // whole periods keeps it in [0, 1), as WaveAt needs.
    phase += f / AudioClip::kSampleRate;
    phase -= std::floor(phase);
  }
}

}  // namespace

AudioClipHandle SynthesiseSound(const nlohmann::ordered_json& desc, std::string& error) {
  error.clear();
  if (!desc.is_object() || !desc.contains("layers") || !desc["layers"].is_array() || desc["layers"].empty()) {
    error = "a sound needs a non-empty \"layers\" list";
    return nullptr;
  }
  std::vector<Layer> layers;
  float seconds = 0.0f;
  for (const auto& j : desc["layers"]) {
    Layer layer;
    if (!ReadLayer(j, layer, error)) return nullptr;
    seconds = std::max(seconds, layer.start + layer.duration);
    layers.push_back(layer);
  }
  // A start of 10 and a duration of 10 both pass ReadLayer, yet end at 20.
  if (seconds > kMaxSeconds) {
    error = "a sound lasts at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    return nullptr;
  }
  const float peak = Number(desc, "peak", 0.5f, 0.0f, 1.0f, error);
  const float lowpass = Number(desc, "lowpass", 0.0f, 0.0f, 20000.0f, error);
  const float highpass = Number(desc, "highpass", 0.0f, 0.0f, 20000.0f, error);
  // Has to come before desc.value, which throws when the member has another type.
  if (desc.contains("loop") && !desc["loop"].is_boolean()) error = "\"loop\" must be true or false";
  if (!error.empty()) return nullptr;
  const bool loop = desc.value("loop", false);

  auto clip = std::make_shared<AudioClip>();
  // The small subtraction absorbs rounding error: 4410.0005 becomes 4410 samples, not 4411.
  clip->samples.assign(static_cast<size_t>(std::ceil(seconds * AudioClip::kSampleRate - 1e-3f)), 0.0f);
  for (size_t i = 0; i < layers.size(); ++i) Render(layers[i], clip->samples, 0x5eed0000u + static_cast<std::uint32_t>(i));
  synth::LowPass(clip->samples, lowpass, loop);
  synth::HighPass(clip->samples, highpass, loop);
  // Comes last because the filters change how loud the loudest sample is.
  synth::Normalise(clip->samples, peak);
  return clip;
}

}  // namespace engine

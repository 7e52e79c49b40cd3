// The mix of one block: each voice is resampled (linear) at its pitch into its bus, each bus is
// scaled by its gliding gain into the master, and the master goes through a peak limiter with an
// instant attack (the gain drops to what the loudest sample needs) and a slow release, so its
// output never exceeds the ceiling and quiet passages come back smoothly.

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGlideStep = 1.0f / (Mixer::kGainGlideSeconds * AudioClip::kSampleRate);

float Approach(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

}  // namespace

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

bool Mixer::IsPlaying(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id && !v.stopping; });
}

void Mixer::Play(VoiceId id, AudioClipHandle clip, VoiceParams params) {
  if (!clip || clip->samples.empty()) return;
  Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.pitch = std::max(0.01f, params.pitch);
  v.volume = v.gain = std::max(0.0f, params.volume);
  v.loop = params.loop;
  v.bus = params.bus;
  voices_.push_back(std::move(v));
}

void Mixer::Stop(VoiceId id) {
  if (Voice* v = Find(id)) {
    v->stopping = true;
    v->volume = 0.0f;
  }
}

void Mixer::SetVoice(VoiceId id, float volume, float pitch) {
  if (Voice* v = Find(id); v && !v->stopping) {
    v->volume = std::max(0.0f, volume);
    v->pitch = std::max(0.01f, pitch);
  }
}

void Mixer::SetBusGain(AudioBus bus, float gain, float seconds) {
  Bus& b = buses_[static_cast<int>(bus)];
  b.target = std::max(0.0f, gain);
  if (seconds <= 0.0f) {
    b.gain = b.target;
    return;
  }
  const float samples = std::max(kGainGlideSeconds, seconds) * AudioClip::kSampleRate;
  b.step = std::max(std::abs(b.target - b.gain) / samples, 1e-7f);
}

void Mixer::StopAll() {
  for (Voice& v : voices_) {
    v.stopping = true;
    v.volume = 0.0f;
  }
}

bool Mixer::MixVoice(Voice& v, float* bus, int frames) {
  const std::vector<float>& s = v.clip->samples;
  const double size = static_cast<double>(s.size());
  for (int i = 0; i < frames; ++i) {
    if (v.position >= size) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, size);
    }
    const auto index = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(index));
    const size_t next = index + 1 < s.size() ? index + 1 : (v.loop ? 0 : index);
    const float sample = s[index] + (s[next] - s[index]) * frac;
    v.gain = Approach(v.gain, v.volume, kGlideStep);
    bus[i] += sample * v.gain;
    v.position += v.pitch;
    if (v.stopping && v.gain <= 0.0f) return false;
  }
  return true;
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  for (auto& buffer : scratch_) buffer.assign(static_cast<size_t>(frames), 0.0f);
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, scratch_[static_cast<int>(v.bus)].data(), frames); });

  const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * AudioClip::kSampleRate));
  for (int i = 0; i < frames; ++i) {
    float sum = 0.0f;
    for (int b = 0; b < kAudioBusCount; ++b) {
      Bus& bus = buses_[b];
      bus.gain = Approach(bus.gain, bus.target, bus.step);
      sum += scratch_[b][i] * bus.gain;
    }
    limiterGain_ += (1.0f - limiterGain_) * release;
    const float level = std::abs(sum) * limiterGain_;
    if (level > kCeiling) limiterGain_ = kCeiling / std::abs(sum);
    out[i] = std::clamp(sum * limiterGain_, -kCeiling, kCeiling);
  }
}

}  // namespace engine

// A loop is a note pattern played by a few tracks, recoloured by a variant, rendered once with
// its ringing tails wrapped to the start.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthVoice.h"

namespace engine {
namespace {

using synth::Number;

// Bounds the work and memory of one loop: 60 s at 48000 samples a second is 2,880,000 floats.
constexpr float kMaxSeconds = 60.0f;

// One line of the pattern: an entry of `notes` is a step, in semitones above the root, and an
// empty one is a rest. `length` counts steps, so a note longer than 1 rings over the steps after
// it.
struct Track {
  synth::Wave wave = synth::Wave::Triangle;
  float octave = 0.0f;
  float volume = 1.0f;
  int length = 1;
  synth::Envelope envelope;
  std::vector<std::optional<float>> notes;
};

// Expects `error` to be empty on entry: the number and envelope readers report through it, and the
// last line turns whatever they left into the result.
bool ReadTrack(const nlohmann::ordered_json& j, Track& t, std::string& error) {
  if (!j.is_object() || !j.contains("notes") || !j["notes"].is_array() || j["notes"].empty()) {
    error = "every track needs a non-empty \"notes\" list";
    return false;
  }
  if (!synth::ReadWave(j, t.wave, error)) return false;
  t.octave = Number(j, "octave", 0.0f, -4.0f, 4.0f, error);
  t.volume = Number(j, "volume", 1.0f, 0.0f, 4.0f, error);
  // Cut to whole steps: 2.9 becomes 2.
  t.length = static_cast<int>(Number(j, "length", 1.0f, 1.0f, 64.0f, error));
  t.envelope = synth::ReadEnvelope(j, error);
  for (const auto& n : j["notes"]) {
    if (n.is_null()) {
      t.notes.push_back(std::nullopt);
    } else if (n.is_number()) {
      t.notes.push_back(n.get<float>());
    } else {
      error = "a note is a number of semitones or null";
      return false;
    }
  }
  return error.empty();
}

}  // namespace

AudioClipHandle SynthesiseLoop(const nlohmann::ordered_json& desc, int variant, std::string& error) {
  error.clear();
  if (!desc.is_object() || !desc.contains("tracks") || !desc["tracks"].is_array() || desc["tracks"].empty()) {
    error = "a loop needs a non-empty \"tracks\" list";
    return nullptr;
  }
  std::vector<Track> tracks;
  size_t steps = 0;
  for (const auto& j : desc["tracks"]) {
    Track t;
    if (!ReadTrack(j, t, error)) return nullptr;
    // The longest track sets the loop's length and shorter ones start over: against 16 steps, a
    // track of 6 notes plays twice and then its first 4.
    steps = std::max(steps, t.notes.size());
    tracks.push_back(std::move(t));
  }
  nlohmann::ordered_json colour = nlohmann::ordered_json::object();
  if (desc.contains("variants") && desc["variants"].is_array() && !desc["variants"].empty()) {
    const auto& list = desc["variants"];
    // Variant numbers wrap round the list: with 3 variants, 4 picks index 1.
    colour = list[static_cast<size_t>(variant) % list.size()];
    if (!colour.is_object()) {
      error = "every variant must be an object";
      return nullptr;
    }
  }
  // The variant's value wins over the loop's, which serves as its default; the root is read from
  // the variant alone.
  const float tempo = Number(colour, "tempo", Number(desc, "tempo", 110.0f, 30.0f, 300.0f, error), 30.0f, 300.0f, error);
  const float perBeat = Number(desc, "stepsPerBeat", 2.0f, 1.0f, 16.0f, error);
  const float root = Number(colour, "root", 60.0f, 0.0f, 120.0f, error);
  const float lowpass = Number(colour, "lowpass", Number(desc, "lowpass", 0.0f, 0.0f, 20000.0f, error), 0.0f, 20000.0f, error);
  const float peak = Number(desc, "peak", 0.3f, 0.0f, 1.0f, error);
  // A variant's wave recolours the first track only.
  if (error.empty() && !synth::ReadWave(colour, tracks.front().wave, error)) error = "a variant's " + error;
  if (!error.empty()) return nullptr;

  // At tempo 120 with 2 steps per beat a step lasts 60 / 120 / 2 = 0.25 s, so 16 steps make 4 s,
  // or 192000 samples.
  const float stepSeconds = 60.0f / tempo / perBeat;
  if (stepSeconds * static_cast<float>(steps) > kMaxSeconds) {
    error = "a loop lasts at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  const auto total = static_cast<size_t>(std::lround(stepSeconds * static_cast<float>(steps) * AudioClip::kSampleRate));
  clip->samples.assign(total, 0.0f);
  // Starts from the same number on each call, so a description and variant give the same samples
  // again. The tracks draw from it in turn.
  synth::Noise noise(0x100bu);
  for (const Track& t : tracks) {
    const float noteSeconds = stepSeconds * static_cast<float>(t.length);
    const auto noteSamples = static_cast<size_t>(std::lround(noteSeconds * AudioClip::kSampleRate));
    // Every note of a track has the same envelope, and a note that comes back sounds the same
    // samples again (its phase starts from zero): each is worked out once. Noise draws on from
    // note to note, so a noise track is played out in full.
    std::vector<float> envelope(noteSamples);
    for (size_t i = 0; i < noteSamples; ++i) envelope[i] = t.envelope.At(static_cast<float>(i) / AudioClip::kSampleRate, noteSeconds);
    // Kept per track, since wave, volume, octave and envelope differ between tracks.
    std::map<float, std::vector<float>> played;
    std::vector<float> fresh;
    for (size_t step = 0; step < steps; ++step) {
      const std::optional<float>& note = t.notes[step % t.notes.size()];
      if (!note) continue;
      const bool repeats = t.wave != synth::Wave::Noise;
      std::vector<float>& sound = repeats ? played[*note] : fresh;
      // Empty means not rendered yet: a new map entry starts that way, and `fresh` is cleared
      // after each noise note.
      if (sound.empty()) {
        // Equal temperament around 69 = 440 Hz: root 60 with note 9 gives 440, and one octave up
        // gives 880.
        const double f = 440.0 * std::exp2((root + 12.0f * t.octave + *note - 69.0f) / 12.0);
        sound.resize(noteSamples);
        double phase = 0.0;
        for (size_t i = 0; i < noteSamples; ++i) {
          sound[i] = synth::WaveAt(t.wave, phase, noise) * t.volume * envelope[i];
          // Phase counts cycles and is kept in [0, 1), so precision doesn't fade over a long note.
          phase += f / AudioClip::kSampleRate;
          phase -= std::floor(phase);
        }
      }
      // Rounded from the loop's start rather than summed step by step, so rounding errors don't
      // pile up.
      const auto first = static_cast<size_t>(std::lround(stepSeconds * static_cast<float>(step) * AudioClip::kSampleRate));
      // What rings past the end goes on from the start (a note may wrap more than once).
      for (size_t i = 0; i < noteSamples;) {
        const size_t at = (first + i) % total;
        // Copies up to the loop's end, then from 0: with a total of 48000, a note of 24000 samples
        // starting at 36000 goes in as two runs of 12000.
        const size_t run = std::min(noteSamples - i, total - at);
        float* out = clip->samples.data() + at;
        for (size_t k = 0; k < run; ++k) out[k] += sound[i + k];
        i += run;
      }
      if (!repeats) fresh.clear();
    }
  }
  // Filtered before the level is set, because filtering changes the peak.
  synth::LowPass(clip->samples, lowpass, true);
  synth::Normalise(clip->samples, peak);
  return clip;
}

}  // namespace engine

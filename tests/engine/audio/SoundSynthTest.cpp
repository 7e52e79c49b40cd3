/*
 * Synthesises clips from JSON descriptions and checks what can be measured in the samples: length,
 * peak, crossings through zero and the step across a loop's seam. Loops are also compared, sample
 * for sample, with a slow rendering that plays each note by itself. That rendering uses the same
 * basic waves, envelopes and filter as the engine, so it guards the way notes are put together,
 * not those parts themselves.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SynthVoice.h"

namespace {

using nlohmann::ordered_json;

// The largest distance from zero, or 0 for a clip without samples.
float Peak(const engine::AudioClip& c) {
  float p = 0.0f;
  for (float s : c.samples) p = std::max(p, std::abs(s));
  return p;
}

// Counts sign changes between neighbours from `from` up to, but not including, `to`, which must
// not exceed the size. A tone crosses twice a cycle, so 500 Hz over 4800 samples, a tenth of a
// second, gives about 100.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

TEST(SoundSynth, ALayerSoundsForItsDurationAtItsPitchScaledToThePeak) {
  std::string error;
  const auto clip = engine::SynthesiseSound(ordered_json::parse(R"({"peak": 0.4, "layers": [
      {"wave": "sine", "frequency": 500, "start": 0.1, "duration": 0.2, "attack": 0.01, "decay": 0, "sustain": 1}]})"),
      error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples.size(), 14400u);  // start + duration
  EXPECT_NEAR(Peak(*clip), 0.4f, 1e-6f);
  // The layer starts at 0.1 s, and the 4800 samples before it must be exactly silent.
  for (size_t i = 0; i < 4800; ++i) ASSERT_EQ(clip->samples[i], 0.0f);
  // 500 Hz: 100 crossings in the middle tenth of a second.
  EXPECT_NEAR(ZeroCrossings(clip->samples, 7200, 12000), 100, 2);
}

TEST(SoundSynth, ASweepRisesAndTheSameDescriptionGivesTheSameSamples) {
  const auto desc = ordered_json::parse(R"({"layers": [
      {"wave": "triangle", "frequency": 200, "frequencyEnd": 800, "duration": 0.5, "noise": 0.1, "sustain": 1},
      {"wave": "noise", "duration": 0.1, "volume": 0.2}], "lowpass": 3000, "highpass": 50})");
  std::string error;
  const auto a = engine::SynthesiseSound(desc, error);
  const auto b = engine::SynthesiseSound(desc, error);
  ASSERT_TRUE(a && b) << error;
  // This holds only if each call starts its noise from the same seed instead of carrying on from
  // the call before.
  EXPECT_EQ(a->samples, b->samples);
  // The windows are 0.1 to 0.2 s and 0.4 to 0.5 s. The noise layer ends at 0.1 s, so both hold the
  // swept layer alone.
  EXPECT_GT(ZeroCrossings(a->samples, 19200, 24000), 2 * ZeroCrossings(a->samples, 4800, 9600));
}

TEST(SoundSynth, ALoopingSoundHasNoSeamWhereItsEndMeetsItsStart) {
  const auto desc = [](bool loop) {
    // The envelope is flat, with full sustain and no attack, decay or release, so a jump at either
    // end can only come from the filter.
    return ordered_json{{"loop", loop}, {"lowpass", 400}, {"peak", 0.5},
                        {"layers", {{{"wave", "noise"}, {"duration", 0.5}, {"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 0}}}}};
  };
  std::string error;
  const auto looped = engine::SynthesiseSound(desc(true), error);
  const auto plain = engine::SynthesiseSound(desc(false), error);
  ASSERT_TRUE(looped && plain) << error;
  // Low-passed noise moves little from one sample to the next; so does the loop across its seam,
  // where a filter started from rest would jump from the end's level to nothing.
  float largestStep = 0.0f;
  // The largest step inside the clip is the measure for the step from its last sample back to its
  // first.
  for (size_t i = 1; i < looped->samples.size(); ++i) largestStep = std::max(largestStep, std::abs(looped->samples[i] - looped->samples[i - 1]));
  EXPECT_LE(std::abs(looped->samples.front() - looped->samples.back()), largestStep);
  // The same sound without looping starts from a filter at rest, close to zero, which shows that
  // the check above tells the two apart.
  EXPECT_LT(std::abs(plain->samples.front()), 1e-3f);
}

TEST(SoundSynth, UnusableDescriptionsAreRefusedWithTheReason) {
  // The reason is a word or two that the message must contain, so the rest of its wording is free
  // to change. The last case shows that the number 1 is not taken for true.
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({})", "layers"},
      {R"({"layers": []})", "layers"},
      {R"({"layers": [{"wave": "organ"}]})", "wave"},
      {R"({"layers": [{"frequency": "high"}]})", "frequency"},
      {R"({"layers": [{"duration": 60}]})", "duration"},
      {R"({"layers": [{"duration": 0.1}], "peak": 3})", "peak"},
      {R"({"layers": [{"duration": 5, "start": 8}]})", "at most"},
      {R"({"layers": [{"duration": 0.1}], "loop": 1})", "loop"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::SynthesiseSound(ordered_json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
  }
}

TEST(SoundSynth, ALoopLastsItsStepsAndAVariantRecoloursIt) {
  // The longest track sets the loop's length: four steps, with the two-note track starting over to
  // fill them.
  const auto desc = ordered_json::parse(R"({"tempo": 120, "stepsPerBeat": 2, "peak": 0.3,
      "tracks": [{"wave": "sine", "notes": [0, null, 7, null], "decay": 0.3, "release": 0.4},
                 {"wave": "triangle", "octave": -1, "length": 2, "notes": [0, 5]}],
      "variants": [{"root": 60}, {"root": 72, "tempo": 60}]})");
  std::string error;
  const auto first = engine::SynthesiseLoop(desc, 0, error);
  const auto second = engine::SynthesiseLoop(desc, 1, error);
  const auto wrapped = engine::SynthesiseLoop(desc, 2, error);
  ASSERT_TRUE(first && second && wrapped) << error;
  EXPECT_EQ(first->samples.size(), 48000u);   // 4 steps of a quarter second
  EXPECT_EQ(second->samples.size(), 96000u);  // half the tempo
  // There are two variants, so number 2 wraps around to number 0.
  EXPECT_EQ(wrapped->samples, first->samples);
  EXPECT_NEAR(Peak(*first), 0.3f, 1e-6f);
  // The note that rings past the end is heard again at the start: no silence before the first attack.
  EXPECT_GT(std::abs(first->samples[0]) + std::abs(first->samples[10]) + std::abs(first->samples[20]), 1e-4f);
  std::string bad;
  EXPECT_FALSE(engine::SynthesiseLoop(ordered_json::parse(R"({"tracks": [{"notes": ["do"]}]})"), 0, bad));
  EXPECT_NE(bad.find("note"), std::string::npos);
}

// The loop played out note by note, every sample worked out where it falls: what the synthesiser's
// shortcuts (one envelope per track, a recurring note's samples reused) must give exactly.
std::vector<float> LoopNoteByNote(const ordered_json& d, int variant) {
  namespace synth = engine::synth;
  // Lookups with [] on a const object need the entry to exist, so the description must have this
  // variant; unlike SynthesiseLoop, nothing here wraps the number.
  const ordered_json& colour = d["variants"][static_cast<size_t>(variant)];
  // The variant's tempo wins over the description's. At tempo 200 with two steps a beat, a step is
  // 60 / 200 / 2 = 0.15 s, or 7200 samples.
  const float stepSeconds = 60.0f / colour.value("tempo", d.value("tempo", 110.0f)) / d.value("stepsPerBeat", 2.0f);
  const float root = colour.value("root", 60.0f);
  size_t steps = 0;
  for (const auto& t : d["tracks"]) steps = std::max(steps, t["notes"].size());
  const auto total = static_cast<size_t>(std::lround(stepSeconds * static_cast<float>(steps) * 48000));
  std::vector<float> out(total, 0.0f);
  // One generator serves all tracks, so the order of the loops below, track by track and step by
  // step, is part of the result. The seed has to match the synthesiser's.
  synth::Noise noise(0x100bu);
  bool firstTrack = true;
  for (const auto& t : d["tracks"]) {
    std::string error;
    synth::Wave wave = synth::Wave::Triangle;
    synth::ReadWave(t, wave, error);
    // A wave given by the variant replaces that of the first track only.
    if (firstTrack) synth::ReadWave(colour, wave, error);
    firstTrack = false;
    const synth::Envelope envelope = synth::ReadEnvelope(t, error);
    const float volume = t.value("volume", 1.0f);
    const float noteSeconds = stepSeconds * t.value("length", 1.0f);
    const auto noteSamples = static_cast<size_t>(std::lround(noteSeconds * 48000));
    for (size_t step = 0; step < steps; ++step) {
      // A track with fewer notes than the loop has steps starts over.
      const auto& note = t["notes"][step % t["notes"].size()];
      if (note.is_null()) continue;
      // Notes count semitones from the root, with 69 as the A at 440 Hz: root 60 with note 0 is
      // nine semitones lower, about 261.6 Hz.
      const double f = 440.0 * std::exp2((root + 12.0f * t.value("octave", 0.0f) + note.get<float>() - 69.0f) / 12.0);
      // Rounded from the step's own time, so rounding errors do not pile up from step to step.
      const auto first = static_cast<size_t>(std::lround(stepSeconds * static_cast<float>(step) * 48000));
      // Each note starts its wave afresh, so the same pitch gives the same samples wherever it
      // comes back, noise aside.
      double phase = 0.0;
      for (size_t i = 0; i < noteSamples; ++i) {
        const float time = static_cast<float>(i) / 48000;
        // Adding lets notes overlap, and the remainder carries a long one round to the start: 20
        // steps in a loop of 8 go round twice and a half.
        out[(first + i) % total] += synth::WaveAt(wave, phase, noise) * volume * envelope.At(time, noteSeconds);
        phase += f / 48000;
        // Only the fraction of a cycle is kept, so the phase stays below 1 however long the note
        // is.
        phase -= std::floor(phase);
      }
    }
  }
  synth::LowPass(out, colour.value("lowpass", d.value("lowpass", 0.0f)), true);
  // Scaling comes last because the filter changes the largest sample; done earlier, the peak would
  // be missed.
  synth::Normalise(out, d.value("peak", 0.3f));
  return out;
}

TEST(SoundSynth, ALoopIsExactlyItsNotesPlayedOneByOne) {
  // Notes that come back, a noise track whose notes never repeat, a note longer than the loop that
  // wraps around it twice, and a variant that changes the first track's wave.
  const auto desc = ordered_json::parse(R"({"tempo": 200, "stepsPerBeat": 2, "peak": 0.3, "lowpass": 1800,
      "tracks": [{"wave": "triangle", "notes": [0, 4, null, 0, 7, 4, 0, null], "decay": 0.2, "sustain": 0.3},
                 {"wave": "noise", "volume": 0.3, "length": 3, "notes": [0, null, null, 0]},
                 {"wave": "sine", "octave": -1, "length": 20, "notes": [5]}],
      "variants": [{"root": 60}, {"root": 67, "tempo": 150, "wave": "square", "lowpass": 900}]})");
  for (int variant : {0, 1}) {
    std::string error;
    const auto clip = engine::SynthesiseLoop(desc, variant, error);
    ASSERT_TRUE(clip) << error;
    // No tolerance is allowed: even adding the same notes in another order could round differently
    // and fail here.
    EXPECT_TRUE(clip->samples == LoopNoteByNote(desc, variant)) << "variant " << variant;
  }
}

}  // namespace

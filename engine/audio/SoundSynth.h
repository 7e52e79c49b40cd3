#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sounds made from a description, at load:
//   {"peak": 0.5, "lowpass": 3000, "highpass": 100,
//    "layers": [{"wave": "sine"|"triangle"|"square"|"saw"|"noise", "frequency": 660,
//                "frequencyEnd": 990, "start": 0, "duration": 0.12, "volume": 1, "noise": 0.2,
//                "attack": 0.004, "decay": 0.08, "sustain": 0.3, "release": 0.03,
//                "vibratoRate": 0, "vibratoDepth": 0}]}
// Each layer sounds from `start` for `duration` seconds; its pitch sweeps exponentially from
// `frequency` to `frequencyEnd`, wobbles by `vibratoDepth` semitones at `vibratoRate` Hz, and
// `noise` blends white noise into its wave. The envelope rises over `attack`, falls to `sustain`
// over `decay`, holds, and fades over the last `release` seconds. The layers' sum goes through the
// filters (two-pole low-pass and one-pole high-pass, in Hz) and is scaled so that its loudest
// sample is `peak`; with `"loop": true` the filters run on from the end into the start, so the
// sound loops without a seam. The noise is seeded, so a description always gives the same samples.
// A description that cannot be used gives null, with what is wrong in `error`.
AudioClipHandle SynthesiseSound(const nlohmann::ordered_json& desc, std::string& error);

// A seamless loop from a note pattern:
//   {"tempo": 112, "stepsPerBeat": 2, "peak": 0.3,
//    "tracks": [{"wave": "triangle", "octave": 0, "volume": 0.6, "attack": 0.01, "decay": 0.2,
//                "sustain": 0.2, "release": 0.05, "length": 1, "notes": [0, null, 4, 7, ...]}],
//    "variants": [{"root": 60, "tempo": 104, "lowpass": 2400, "wave": "sine"}, ...]}
// Notes are semitones above the variant's root (a MIDI note number), one a step, null a rest; a
// note lasts `length` steps. Every track's pattern is repeated to the longest one. A variant
// recolours the same pattern: its root, tempo and low-pass, and the first track's wave when given.
// What rings past the end wraps to the start, so the loop has no seam.
AudioClipHandle SynthesiseLoop(const nlohmann::ordered_json& desc, int variant, std::string& error);

// The sound `content/sounds/<name>.json` (the --resources overlay first), made once and kept for
// the process; null, with an error in the log naming the file, when it is missing or unusable.
AudioClipHandle LoadSound(const std::string& name);
// The loop `content/sounds/<name>.json` in its variant (taken modulo the variants), likewise.
AudioClipHandle LoadLoop(const std::string& name, int variant);

}  // namespace engine

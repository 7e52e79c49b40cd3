#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Color, Alpha, Active };

// One animated property of one object (by path from the animator's object, "" for itself) as keys
// over the state's time. Vectors, colours and alpha are interpolated linearly between keys; a
// rotation is keyed as Euler angles in degrees and its angles are interpolated, so keys of 0 and 360
// make a whole turn; active holds each key's value until the next one. Before the first key the first value holds, after the
// last the last.
struct AnimationTrack {
  struct Key {
    float time = 0.0f;
    std::array<float, 4> value{};  // x y z (degrees for a rotation) | r g b a | alpha | 1 or 0
  };

  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Key> keys;  // by time

  std::array<float, 4> Sample(float time) const;

  // Reads {"path": "...", "property": "localPosition", "keys": [[time, value], ...]}; on failure
  // returns false with `error` saying what is wrong.
  static bool Parse(const nlohmann::ordered_json& json, AnimationTrack& out, std::string& error);
};

}  // namespace engine

/*
 * Reads an animation track from JSON and gives its value at a time. Parse checks the property
 * first, because that decides which shape each key's value must have, then packs every value into
 * the same four floats and sorts the keys by time. Sample relies on that order to find the two
 * keys around a time and blend them.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace engine {
namespace {

// The match is exact, case included; out is left alone when no name fits.
bool ReadProperty(const std::string& name, AnimatedProperty& out) {
  static const std::pair<const char*, AnimatedProperty> names[] = {
      {"localPosition", AnimatedProperty::LocalPosition}, {"localRotation", AnimatedProperty::LocalRotation},
      {"localScale", AnimatedProperty::LocalScale},
      {"color", AnimatedProperty::Color},                 {"alpha", AnimatedProperty::Alpha},
      {"active", AnimatedProperty::Active},
  };
  for (const auto& [n, p] : names) {
    if (name == n) {
      out = p;
      return true;
    }
  }
  return false;
}

// Components the property does not use keep what out held, and a failure may leave some already
// written, so the result counts only when this returns true.
bool ReadValue(AnimatedProperty property, const nlohmann::ordered_json& v, std::array<float, 4>& out) {
  auto numbers = [&](size_t lo, size_t hi) {
    if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      const auto n = JsonFloat(v[i]);
      if (!n) return false;
      out[i] = *n;
    }
    return true;
  };
  switch (property) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalRotation:
    case AnimatedProperty::LocalScale:
      return numbers(3, 3);
    case AnimatedProperty::Color:
      // Set before the numbers are read, so that a fourth one replaces it: [1, 0, 0] is opaque,
      // [1, 0, 0, 0.5] half so.
      out[3] = 1.0f;
      return numbers(3, 4);
    case AnimatedProperty::Alpha: {
      const auto n = JsonFloat(v);
      if (!n) return false;
      out[0] = *n;
      return true;
    }
    case AnimatedProperty::Active:
      if (!v.is_boolean()) return false;
      out[0] = v.get<bool>() ? 1.0f : 0.0f;
      return true;
  }
  return false;
}

// The wording for Parse's error; it must be kept in step with what ReadValue accepts.
const char* ValueShape(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalScale:
      return "[x, y, z]";
    case AnimatedProperty::LocalRotation:
      return "[x, y, z] in degrees";
    case AnimatedProperty::Color:
      return "[r, g, b] or [r, g, b, a]";
    case AnimatedProperty::Alpha:
      return "a number";
    case AnimatedProperty::Active:
      return "true or false";
  }
  return "";
}

// A value as the error shows it: its text, cut short.
std::string Shown(const nlohmann::ordered_json& v) {
  std::string text = v.dump();
  return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

}  // namespace

std::array<float, 4> AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  // Written so that a time that is not a number gets the first key, not a search past the end.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two tests above leave a time strictly between the first and last key, so next is neither
  // the beginning nor the end and the key before it exists.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  // The time test keeps the division below from an empty span if the keys were filled in without
  // sorting.
  if (property == AnimatedProperty::Active || b.time <= a.time) return a.value;
  // The share of the way from a to b: between a key of 10 at 1 s and one of 20 at 3 s, the time
  // 1.5 gives u = 0.25 and the value 12.5.
  const float u = (time - a.time) / (b.time - a.time);
  std::array<float, 4> out{};
  for (size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return out;
}

bool AnimationTrack::Parse(const nlohmann::ordered_json& json, AnimationTrack& out, std::string& error) {
  if (!json.is_object()) {
    error = "a track must be an object";
    return false;
  }
  // What out held is gone from here on, and a later failure leaves it partly filled.
  out = AnimationTrack{};
  if (auto it = json.find("path"); it != json.end()) {
    if (!it->is_string()) {
      error = "path must be a text";
      return false;
    }
    out.path = it->get<std::string>();
  }
  const auto prop = json.find("property");
  // The type is tested before get, which throws on anything but a text.
  if (prop == json.end() || !prop->is_string() || !ReadProperty(prop->get<std::string>(), out.property)) {
    error = "property must be one of localPosition, localRotation, localScale, color, alpha, active";
    return false;
  }
  const auto keys = json.find("keys");
  if (keys == json.end() || !keys->is_array() || keys->empty()) {
    error = "keys must be a non-empty list of [time, value]";
    return false;
  }
  for (const auto& k : *keys) {
    Key key;
    // The size is tested before k[0] is read; a time found here also means that k[1] below exists.
    const auto time = k.is_array() && k.size() == 2 ? JsonFloat(k[0]) : std::nullopt;
    if (!time) {
      error = "a key must be [time, value] with a time in seconds, not " + Shown(k);
      return false;
    }
    key.time = *time;
    if (!ReadValue(out.property, k[1], key.value)) {
      error = std::string("a ") + prop->get<std::string>() + " value must be " + ValueShape(out.property) +
              ", not " + Shown(k[1]);
      return false;
    }
    out.keys.push_back(key);
  }
  // Stable, so keys at the same time stay in the order listed. Two at 1 s in the middle of a track
  // make a jump: the value runs up to the first of them, and from 1 s on starts from the second.
  std::stable_sort(out.keys.begin(), out.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return true;
}

}  // namespace engine

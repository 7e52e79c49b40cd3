/*
 * Turns the JSON form of an animator controller into a const object that its users share. Parse
 * reads the parameters first, then the states, the default state and the transitions, because the
 * later sections name things from the earlier ones and are stored as indices into them. The first
 * mistake ends the reading with a message that says where it is, and the half-built controller is
 * dropped. Load finds the file, hands its text to Parse and caches the result if it succeeds.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/NameId.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Bounds that keep a state's time finite through a long run at any speed the asset gives.
constexpr float kShortestDuration = 0.001f;
constexpr float kLongestDuration = 1e6f;
constexpr float kFastestSpeed = 1000.0f;

// Returns false so that ReadState can report and leave in one statement; Parse returns a pointer,
// so it ignores the result and returns nullptr itself.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
  error = where + ": " + what;
  return false;
}

// On failure `s` may be partly filled, so the caller must drop it, as Parse does. The duration has
// to be read before the events, whose times are checked against it.
bool ReadState(const std::string& name, const Json& json, AnimatorState& s, std::string& error) {
  const std::string where = "states." + name;
  if (!json.is_object()) return Fail(error, where, "a state must be an object");
  s.name = name;
  const auto duration = json.find("duration");
  // A missing duration becomes an empty optional and so gets the same message as one out of range.
  const auto seconds = duration == json.end() ? std::nullopt : JsonFloat(*duration);
  if (!seconds || *seconds < kShortestDuration || *seconds > kLongestDuration)
    return Fail(error, where + ".duration", "must be a number of seconds above 0 (from 0.001 to 1000000)");
  s.duration = *seconds;
  if (auto it = json.find("loop"); it != json.end()) {
    if (!it->is_boolean()) return Fail(error, where + ".loop", "must be true or false");
    s.loop = it->get<bool>();
  }
  if (auto it = json.find("speed"); it != json.end()) {
    const auto speed = JsonFloat(*it);
    if (!speed || *speed < 0.0f || *speed > kFastestSpeed)
      return Fail(error, where + ".speed", "must be a number from 0 to 1000");
    s.speed = *speed;
  }
  if (auto it = json.find("tracks"); it != json.end()) {
    if (!it->is_array()) return Fail(error, where + ".tracks", "must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
      AnimationTrack track;
      std::string why;
      // The track's own message is wrapped with its place, so a bad first track of "Hidden" reads
      // "states.Hidden.tracks[0]: " and then the reason.
      if (!AnimationTrack::Parse((*it)[i], track, why)) return Fail(error, where + ".tracks[" + std::to_string(i) + "]", why);
      s.tracks.push_back(std::move(track));
    }
  }
  if (auto it = json.find("events"); it != json.end()) {
    if (!it->is_array()) return Fail(error, where + ".events", "must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& e = (*it)[i];
      const std::string at = where + ".events[" + std::to_string(i) + "]";
      // An entry that is not an object leaves `time` empty, and the test below then stops at
      // `!time` before it looks up "function". The `contains` checks are needed because `[]` on a
      // const JSON object requires the key to exist.
      const auto time = e.is_object() && e.contains("time") ? JsonFloat(e["time"]) : std::nullopt;
      if (!time || !e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
        return Fail(error, at, "an event needs a time and a function name");
      // Both ends are allowed: with a duration of 0.25, an event at 0.25 is accepted and one at
      // 0.26 is refused.
      if (*time < 0.0f || *time > s.duration) return Fail(error, at, "the time must lie within the state's duration");
      std::string function = e["function"].get<std::string>();
      // Taken before the push: the braces there are evaluated left to right, so the string would
      // already be moved from when the id was computed.
      const int id = NameId::Of(function);
      s.events.push_back({*time, std::move(function), id});
    }
    // Stable, so events with equal times stay in the order the asset lists them.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return true;
}

}  // namespace

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// `error` is written only on failure. The object stays mutable through `c` while it is filled and
// becomes const on return.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& json, std::string name, std::string& error) {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  if (!json.is_object()) {
    Fail(error, "controller", "must be a JSON object");
    return nullptr;
  }
  if (auto it = json.find("parameters"); it != json.end()) {
    if (!it->is_object()) {
      Fail(error, "parameters", "must map names to true or false");
      return nullptr;
    }
    for (const auto& [key, value] : it->items()) {
      if (!value.is_boolean()) {
        Fail(error, "parameters." + key, "must be true or false");
        return nullptr;
      }
      // The position in this list is the index that transition conditions store; the ordered JSON
      // type keeps it the same as in the asset.
      c->parameters_.emplace_back(key, value.get<bool>());
    }
  }
  const auto states = json.find("states");
  // Refusing an empty object also keeps the initial defaultState_ of 0 a valid index when
  // "defaultState" is left out.
  if (states == json.end() || !states->is_object() || states->empty()) {
    Fail(error, "states", "must name at least one state");
    return nullptr;
  }
  for (const auto& [key, value] : states->items()) {
    AnimatorState s;
    if (!ReadState(key, value, s, error)) return nullptr;
    c->states_.push_back(std::move(s));
  }
  if (auto it = json.find("defaultState"); it != json.end()) {
    // A value that is not a string is treated like an unknown name.
    c->defaultState_ = it->is_string() ? c->StateIndex(it->get<std::string>()) : -1;
    if (c->defaultState_ < 0) {
      Fail(error, "defaultState", "must name one of the states");
      return nullptr;
    }
  }
  if (auto it = json.find("transitions"); it != json.end()) {
    if (!it->is_array()) {
      Fail(error, "transitions", "must be a list");
      return nullptr;
    }
    std::vector<AnimatorTransition> fromAny, fromState;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& t = (*it)[i];
      const std::string where = "transitions[" + std::to_string(i) + "]";
      AnimatorTransition tr;
      if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string()) {
        Fail(error, where, "a transition needs \"from\" and \"to\" states");
        return nullptr;
      }
      const std::string from = t["from"].get<std::string>();
      tr.from = from == "*" ? AnimatorTransition::kAnyState : c->StateIndex(from);
      tr.to = c->StateIndex(t["to"].get<std::string>());
      // kAnyState and StateIndex's "not found" are both -1, so `tr.from` alone cannot tell them
      // apart; the text has to be compared with "*" again.
      if ((from != "*" && tr.from < 0) || tr.to < 0) {
        Fail(error, where, "unknown state in " + t.dump());
        return nullptr;
      }
      if (auto when = t.find("when"); when != t.end()) {
        if (!when->is_object()) {
          Fail(error, where + ".when", "must map parameters to true or false");
          return nullptr;
        }
        for (const auto& [key, value] : when->items()) {
          const int p = c->ParameterIndex(key);
          if (p < 0 || !value.is_boolean()) {
            Fail(error, where + ".when." + key, "must be a declared parameter with true or false");
            return nullptr;
          }
          tr.conditions.emplace_back(p, value.get<bool>());
        }
      }
      if (auto exit = t.find("exitTime"); exit != t.end()) {
        const auto passes = JsonFloat(*exit);
        if (!passes || *passes < 0.0f) {
          Fail(error, where + ".exitTime", "must be a number of passes, 0 or more");
          return nullptr;
        }
        tr.exitTime = *passes;
      }
      // An empty "when" counts as none, while an exitTime of 0 counts as given, since the optional
      // is tested for presence and not for its value.
      if (tr.conditions.empty() && !tr.exitTime) {
        Fail(error, where, "needs \"when\" or \"exitTime\"");
        return nullptr;
      }
      (tr.from == AnimatorTransition::kAnyState ? fromAny : fromState).push_back(std::move(tr));
    }
    // The "*" transitions go in front and both groups keep their own order. The indices in
    // leaving_ refer to this merged list, so it must be complete before they are collected.
    c->transitions_ = std::move(fromAny);
    c->transitions_.insert(c->transitions_.end(), fromState.begin(), fromState.end());
  }
  // "*" stands for every state but the target.
  c->leaving_.resize(c->states_.size());
  for (size_t n = 0; n < c->transitions_.size(); ++n) {
    const AnimatorTransition& t = c->transitions_[n];
    for (size_t state = 0; state < c->states_.size(); ++state) {
      const int i = static_cast<int>(state);
      // With Hidden = 0 and Shown = 1, and the transitions "*" to Hidden (0) and Hidden to Shown
      // (1), state 0 gets {1} and state 1 gets {0}. A transition that names its own target as
      // "from" is kept. As `n` rises, each list stays in checking order.
      if (t.from == AnimatorTransition::kAnyState ? t.to != i : t.from == i) c->leaving_[state].push_back(n);
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;  // by file
  const std::optional<std::string> file = Resources::FindFile(path);
  if (!file) {
    Debug::LogError("Animator controller " + path + " not found");
    return nullptr;
  }
  // Keyed by the file found, so different paths to one file share a controller, which keeps the
  // name of the path that loaded it first. Later edits to the file are not picked up.
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  // A file that cannot be opened yields empty text, which the JSON parser rejects with an
  // exception caught below.
  text << in.rdbuf();
  std::string error;
  std::shared_ptr<const AnimatorController> controller;
  try {
    controller = Parse(Json::parse(text.str()), path, error);
  } catch (const nlohmann::json::exception& e) {
    // Text that is not JSON, and numbers beyond a double (1e400).
    error = e.what();
  }
  // Reached both when Parse refused the content and when the parser threw. Failures are not
  // cached, so the next Load reads the file again.
  if (!controller) {
    Debug::LogError("Animator controller " + *file + ": " + error);
    return nullptr;
  }
  cache.emplace(*file, controller);
  return controller;
}

}  // namespace engine

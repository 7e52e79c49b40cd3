#pragma once

// An animator controller asset: bool parameters, named states and the transitions between them.
// Assets are JSON files under content/ (content/animations/<name>.json), loaded with
// AnimatorController::Load("animations/<name>.json"). The format:
//
//   {
//     "parameters": {"Appear": false},          bool parameters with their start values
//     "defaultState": "Hidden",                 where the animator starts; the first state if left out
//     "states": {                               in order
//       "Hidden": {
//         "duration": 0.25,                     seconds, 0.001 to 1000000
//         "loop": false,                        optional, false
//         "speed": 1,                           optional, 1 (0 to 1000); multiplies the animator's speed
//         "tracks": [                           optional
//           {"path": "",                        object below the animator's, "" for its own, "a/b"
//            "property": "localScale",          localPosition | localScale  values [x, y, z]
//                                               localRotation  Euler degrees [x, y, z]; the
//                                               angles are interpolated (0 to 360: one turn)
//                                               color  [r, g, b] or [r, g, b, a]   alpha  a number
//                                               active  true or false
//            "keys": [[0, [1, 1, 1]], [0.25, [0, 0, 0]]]}
//         ],
//         "events": [                           optional; times from 0 to the duration
//           {"time": 0.25, "function": "CompleteAnim"}
//         ]
//       },
//       "Shown": {"duration": 1, "loop": true}
//     },
//     "transitions": [                          checked in this order, "*" ones first
//       {"from": "Hidden", "to": "Shown", "when": {"Appear": true}},
//       {"from": "*", "to": "Hidden", "when": {"Appear": false}},
//       {"from": "Intro", "to": "Idle", "exitTime": 1}
//     ]
//   }
//
// A transition fires when every bool in "when" has its value and, with "exitTime", once the state
// has played that many passes (1 = its end); it needs at least one of the two. "*" stands for every
// state but the target itself. Transitions are instant, and a state leaves every property it does
// not animate as it is.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationTrack.h"

namespace engine {

struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  int functionId = -1;  // NameId::Of(function)
};

struct AnimatorState {
  std::string name;
  float duration = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<std::pair<int, bool>> conditions;  // parameter index, value
  std::optional<float> exitTime;
};

class AnimatorController {
 public:
  // Reads a controller; nullptr and `error` (with where in the asset) when it cannot be read.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::ordered_json& json, std::string name,
                                                         std::string& error);
  // A content file (overlay first), read once and shared; nullptr and an error in the log when it is
  // missing or wrong.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);

  const std::string& Name() const { return name_; }
  const std::vector<std::pair<std::string, bool>>& Parameters() const { return parameters_; }
  int ParameterIndex(std::string_view name) const;
  const std::vector<AnimatorState>& States() const { return states_; }
  int StateIndex(std::string_view name) const;
  int DefaultState() const { return defaultState_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  // Which of Transitions() may leave `state`, in the order they are checked.
  const std::vector<size_t>& TransitionsFrom(int state) const {
    return leaving_[static_cast<size_t>(state)];
  }

 private:
  std::string name_;
  std::vector<std::pair<std::string, bool>> parameters_;
  std::vector<AnimatorState> states_;
  int defaultState_ = 0;
  std::vector<AnimatorTransition> transitions_;  // "*" ones first
  std::vector<std::vector<size_t>> leaving_;  // by state
};

}  // namespace engine

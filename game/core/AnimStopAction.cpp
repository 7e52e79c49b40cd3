/*
 * Routes an animation event to its slot: the name is turned into a number, the number is looked up
 * in a small table, and the member function found there raises the matching event.
 */
#include "game/core/AnimStopAction.h"

#include <array>
#include <utility>

#include "engine/core/NameId.h"

namespace TAK::Common {

void AnimStopAction::OnAnimationEvent(const std::string& function) {
  OnAnimationEventId(engine::NameId::Of(function), function);
}

// Callers that already hold the number can enter here directly, since the name is not used.
void AnimStopAction::OnAnimationEventId(int functionId, const std::string&) {
  using Target = void (AnimStopAction::*)();
  // Numbered once; an event then costs a few integer compares, not string compares.
  static const std::array<std::pair<int, Target>, 6> targets = {{
      {engine::NameId::Of("CompleteAnim"), &AnimStopAction::CompleteAnim},
      {engine::NameId::Of("Action1"), &AnimStopAction::Action1},
      {engine::NameId::Of("Action2"), &AnimStopAction::Action2},
      {engine::NameId::Of("Action3"), &AnimStopAction::Action3},
      {engine::NameId::Of("Action4"), &AnimStopAction::Action4},
      {engine::NameId::Of("Action5"), &AnimStopAction::Action5},
  }};
  // A number that is not in the table falls out of the loop and raises nothing.
  for (const auto& [id, target] : targets) {
    if (id == functionId) {
      (this->*target)();
      return;
    }
  }
}

}  // namespace TAK::Common

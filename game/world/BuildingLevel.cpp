/*
 * Holds one floor's state and applies what Building decides about it. While the tower is built,
 * Building hands over multiplier, colour and back reference and may call SetDanger; later
 * BuildingClimbable calls Cleared, which starts the side panel's fade and reports the floor to
 * Building.
 */
#include "game/world/BuildingLevel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StringFormat.h"
#include "game/world/Building.h"
#include "game/world/BuildingClimbable.h"
#include "game/world/BuildingTrap.h"
#include "game/world/BuildingWindow.h"

namespace Varko::Environment::Finisher {

namespace {
// Share of the remaining difference the side panel's colour closes in one physics step.
constexpr float kClearedFade = 0.05f;
// The first side is the dangerous one when a uniform draw in [0, 1] lies above this.
constexpr float kSideDraw = 0.5f;
// The side panel's text.
constexpr const char* kMultiplierFormat = "x{0}";
}  // namespace

void BuildingLevel::SetMultiplier(int multiplier) {
  _ownMultiplier = multiplier;
  // The climbable zone keeps its own copy, which it gives the player on entry.
  if (climbable) climbable->SetMultiplier(multiplier);
  if (sideText) sideText->SetText(TAK::Common::StringFormat::Format(kMultiplierFormat, multiplier));
}

void BuildingLevel::SetClearColor(engine::Color color) { _clearedColor = color; }

void BuildingLevel::SetBuilding(Building* building) { _building = building; }

void BuildingLevel::SetDanger() {
  const int needed = 2 * kWindowsPerSide;
  // Both lists are checked before anything changes, so a short one leaves the floor untouched.
  // Building still counts a refused floor as dangerous and keeps the next one safe.
  if (static_cast<int>(windows.size()) < needed || static_cast<int>(traps.size()) < needed) {
    engine::Debug::LogWarning("BuildingLevel: a floor needs six windows and six traps to be dangerous; " +
                              gameObject().Path() + " stays safe");
    return;
  }
  // A draw of 0.7 picks indices 0 to 2, a draw of 0.3 picks 3 to 5.
  const int first = engine::Random::Value() > kSideDraw ? 0 : kWindowsPerSide;
  for (int i = first; i < first + kWindowsPerSide; ++i) {
    if (windows[static_cast<size_t>(i)]) windows[static_cast<size_t>(i)]->SetBroken(true);
  }
  for (int i = first; i < first + kWindowsPerSide; ++i) {
    if (traps[static_cast<size_t>(i)]) traps[static_cast<size_t>(i)]->SetActive(true);
  }
}

void BuildingLevel::StopTraps() {
  for (const auto& trap : traps) {
    if (trap) trap->SetActive(false);
  }
}

void BuildingLevel::StartConfetti() {
  for (const auto& piece : confetti) {
    if (piece) piece->SetActive(true);
  }
}

void BuildingLevel::Cleared() {
  _cleared = true;
  if (_building) _building->SetLastFloor(this);
}

void BuildingLevel::FixedUpdate() {
  if (!_cleared || !sideImage) return;
  // Each step starts from the panel's current colour, so the gap shrinks to 0.95 of itself: about
  // 49 % is left after 14 steps.
  sideImage->SetColor(engine::Color::Lerp(sideImage->Color(), _clearedColor, kClearedFade));
}

}  // namespace Varko::Environment::Finisher

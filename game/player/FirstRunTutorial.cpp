#include "game/core/ILevelHud.h"
#include "game/player/FirstRunTutorial.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/player/PlayerCore.h"

namespace Varko::Player {

namespace {

constexpr const char* kSwingTip = "HOLD TO SWING";
constexpr const char* kReleaseTip = "RELEASE TO JUMP";
constexpr float kTutorialDelay = 0.5f;
constexpr float kFrozenTimeScale = 0.0001f;

}  // namespace

bool FirstRunTutorial::Required() const { return core_.level && core_.level->InnateTutorialRequired(); }

void FirstRunTutorial::Pressed() {
  // A press before "HOLD TO SWING" shows is the answer it would ask for: no freeze mid-swing.
  if (!_pendingSwingTip) return;
  core_.StopCoroutine(_pendingSwingTip);
  _pendingSwingTip = {};
}

bool FirstRunTutorial::PressFires() {
  const bool tutorial = Required();
  if (!_releaseTutorialFired && _swingTutorialFired && tutorial) {
    _releaseTutorialFired = true;
    core_.StartCoroutine(DelayedReleaseTutorial());
  }
  if (_swingTutorialFired || !tutorial) return true;
  _swingTutorialFired = true;
  _pendingSwingTip = core_.StartCoroutine(DelayedSwingTutorial());
  return false;
}

void FirstRunTutorial::Released() {
  if (_releaseTutorialFired && Required()) core_.level->DismissTutorial();
}

engine::Routine FirstRunTutorial::DelayedSwingTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  _pendingSwingTip = {};
  if (!core_.ControlAllowed()) co_return;
  // Holding already: that is the answer the tip would ask for.
  if (engine::Input::GetMouseButton(0)) {
    core_.RunInput(true, false);
    co_return;
  }
  if (core_.level) core_.level->SetTutorial(kSwingTip);
  // All but frozen until the next press.
  engine::Time::SetTimeScale(kFrozenTimeScale);
}

engine::Routine FirstRunTutorial::DelayedReleaseTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  if (!core_.ControlAllowed() || !core_.level) co_return;
  core_.level->SetFinalTutorial(true);
  core_.level->SetTutorial(kReleaseTip);
}

}  // namespace Varko::Player

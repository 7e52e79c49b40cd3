#include "game/player/FirstRunTutorial.h"

#include "engine/core/Time.h"
#include "game/level_ui/LevelPanel.h"
#include "game/player/PlayerCore.h"

namespace Varko::Player {

namespace {

constexpr const char* kSwingTip = "HOLD TO SWING";
constexpr const char* kReleaseTip = "RELEASE TO JUMP";
constexpr float kTutorialDelay = 0.5f;
constexpr float kFrozenTimeScale = 0.0001f;

}  // namespace

bool FirstRunTutorial::Required() const { return core_.level && core_.level->InnateTutorialRequired(); }

bool FirstRunTutorial::PressCounts() {
  if (!_pendingTip) return true;
  core_.StopCoroutine(_pendingTip);
  _pendingTip = {};
  return false;
}

bool FirstRunTutorial::PressFires() {
  const bool tutorial = Required();
  if (!_releaseTutorialFired && _swingTutorialFired && tutorial) {
    _releaseTutorialFired = true;
    _pendingTip = core_.StartCoroutine(DelayedReleaseTutorial());
  }
  if (_swingTutorialFired || !tutorial) return true;
  _swingTutorialFired = true;
  _pendingTip = core_.StartCoroutine(DelayedSwingTutorial());
  return false;
}

void FirstRunTutorial::Released() {
  if (_releaseTutorialFired && Required()) core_.level->DismissTutorial();
}

engine::Routine FirstRunTutorial::DelayedSwingTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  _pendingTip = {};
  if (!core_.ControlAllowed()) co_return;
  if (core_.level) core_.level->SetTutorial(kSwingTip);
  // All but frozen until the next press.
  engine::Time::SetTimeScale(kFrozenTimeScale);
}

engine::Routine FirstRunTutorial::DelayedReleaseTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  _pendingTip = {};
  if (!core_.ControlAllowed() || !core_.level) co_return;
  core_.level->SetFinalTutorial(true);
  core_.level->SetTutorial(kReleaseTip);
}

}  // namespace Varko::Player

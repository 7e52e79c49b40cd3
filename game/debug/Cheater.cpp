/*
 * Connects the cheat panel's buttons to switches that live outside it: the time scale, the saving
 * switch, a static flag of PlayerCore and the hub's restart. Awake hides the contents, then Start
 * binds the buttons, shows the current state and subscribes to the network events. Both events
 * lead to one handler that asks the network again, so the indicator does not depend on which of
 * them came. An authored reference that is unset is skipped.
 */
#include "game/debug/Cheater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SaveDB.h"
#include "game/player/PlayerCore.h"
#include "game/services/Network.h"

using TAK::Main::Core::GameCore;
using TAK::Main::Save::SaveDB;

namespace {

constexpr float kSpeedStep = 0.3f;
constexpr float kMinTimeScale = 0.2f;
constexpr float kMaxTimeScale = 3.0f;
constexpr engine::Color kOnline{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kOffline{1.0f, 0.0f, 0.0f, 1.0f};

// Earlier listeners are cleared first, so one tap runs the handler once.
void Rebind(const engine::Ref<engine::Button>& button, Cheater* panel, void (Cheater::*handler)()) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener(panel, handler);
}

}  // namespace

// Flooring keeps the scale on tenths: 1.25 becomes 12.5, then 12, then 1.2. The clamp comes last,
// so the limits hold whatever the flooring gives. A step down from 0.2 gives about -0.1 and is
// raised to 0.2 again, so the speed buttons cannot stop time.
float Cheater::ClampTimeScale(float v) {
  const float floored = std::floor(v * 10.0f) / 10.0f;
  return std::clamp(floored, kMinTimeScale, kMaxTimeScale);
}

void Cheater::Awake() {
  isShow_ = false;
  isShowLocales_ = false;
  if (elements) elements->SetActive(false);
  if (localesObject) localesObject->SetActive(false);
  if (showButton) showButton->gameObject().SetActive(true);
}

void Cheater::Start() {
  Rebind(showButton, this, &Cheater::ShowElements);
  Rebind(resetSaveButton, this, &Cheater::ResetSave);
  Rebind(addCoinsButton, this, &Cheater::AddCoins);
  Rebind(spendCoinsButton, this, &Cheater::SpendCoins);
  Rebind(speedUpButton, this, &Cheater::SetSpeedUp);
  Rebind(speedDownButton, this, &Cheater::SetSpeedDown);
  Rebind(speedNormalButton, this, &Cheater::SetSpeedNormal);
  Rebind(settingSaveButton, this, &Cheater::SetSettingSave);
  // Shows the state as it stands now, without waiting for a first network event.
  SetData();
  if (GameCore* hub = GameCore::Instance(); hub && hub->Network()) {
    hub->Network()->OnOffline.Add(this, &Cheater::SetInternetState);
    hub->Network()->OnOnline.Add(this, &Cheater::SetInternetState);
    // Set only once both handlers are added, so OnDestroy does not try to remove what was never
    // added.
    subscribed_ = true;
  }
}

void Cheater::OnDestroy() {
  if (!subscribed_) return;
  // The hub is looked up again, as it may be gone before the panel is.
  if (GameCore* hub = GameCore::Instance(); hub && hub->Network()) {
    hub->Network()->OnOffline.Remove(this, &Cheater::SetInternetState);
    hub->Network()->OnOnline.Remove(this, &Cheater::SetInternetState);
  }
}

void Cheater::SetData() {
  if (showButton) showButton->gameObject().SetActive(true);
  SetTextSettingSaveButton();
  SetInternetState();
}

void Cheater::SetInternetState() {
  if (!onlineImageObject) return;
  GameCore* hub = GameCore::Instance();
  // A missing hub or network counts as offline and shows red.
  const bool online = hub && hub->Network() && hub->Network()->IsOnline();
  onlineImageObject->SetColor(online ? kOnline : kOffline);
}

void Cheater::SetTextSettingSaveButton() {
  if (!settingSaveButton) return;
  if (auto* label = settingSaveButton->gameObject().GetComponentInChildren<engine::Text>(true)) {
    // The text names the state a tap would switch to: while saving is on, it reads "Save
    // disabled".
    label->SetText(SaveDB::SaveEnabled() ? "Save\ndisabled" : "Save\nenabled");
  }
}

void Cheater::ShowElements() {
  isShow_ = !isShow_;
  if (elements) elements->SetActive(isShow_);
}

void Cheater::ResetSave() {
  if (GameCore* hub = GameCore::Instance()) hub->RestartGame(true);
}

// Leaves the coins alone and sets a static flag, which SpendCoins clears. Being static, the flag
// outlives this panel and its scene.
void Cheater::AddCoins() { Varko::Player::PlayerCore::multiplySpeed = true; }
void Cheater::SpendCoins() { Varko::Player::PlayerCore::multiplySpeed = false; }

// The step starts from the current scale, so taps add up until the limit: 2.8 + 0.3 is held at 3.
void Cheater::SetSpeedUp() { engine::Time::SetTimeScale(ClampTimeScale(engine::Time::TimeScale() + kSpeedStep)); }
void Cheater::SetSpeedDown() { engine::Time::SetTimeScale(ClampTimeScale(engine::Time::TimeScale() - kSpeedStep)); }
void Cheater::SetSpeedNormal() { engine::Time::SetTimeScale(1.0f); }

void Cheater::SetSettingSave() {
  // The switch is flipped first, because the label is worked out from the new state.
  SaveDB::SetSaveEnabled(!SaveDB::SaveEnabled());
  SetTextSettingSaveButton();
}

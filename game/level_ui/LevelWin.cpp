#include "game/level_ui/LevelWin.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level_ui/CoinFlying.h"

namespace Varko::UI {

void LevelWin::Start() {
  if (!animEvents) return;
  animEvents->OnAnimComplete.Clear();
  animEvents->OnAnimComplete.Add(this, &LevelWin::StartCounting);
}

void LevelWin::ShowWindow(int reward, engine::Vector3 coinFlightTarget, TAK::Action onDismiss,
                          TAK::Action onFirstCoinArrival) {
  _reward = reward;
  _coinTarget = coinFlightTarget;
  _onFirstCoinArrival = std::move(onFirstCoinArrival);
  Open(std::move(onDismiss));
}

void LevelWin::Open(TAK::Action close) {
  _onDismiss = std::move(close);
  _windowShown = true;
  if (ownAnim) ownAnim->SetBool(kAppear, true);
}

void LevelWin::StartCounting() {
  if (counter) counter->Execute(0, _reward, nullptr);
}

void LevelWin::Dismiss() {
  // Claimed unseen, the coins would be spent with nowhere to report to, and the window shown
  // later could never close.
  if (!_windowShown) return;
  StartCoinsFlight();
}

void LevelWin::StartCoinsFlight() {
  if (_coinsClaimed) return;
  _coinsClaimed = true;
  const int coins = std::max(1, std::min(kMaxCoins, _reward / kRewardPerCoin));
  _coinsUnspawned = coins;
  _coinTimerMax = 1.0f / static_cast<float>(coins);
}

void LevelWin::FixedUpdate() {
  if (_coinsUnspawned < 1) return;
  _coinTimer -= engine::Time::DeltaTime();
  if (_coinTimer > 0.0f) return;
  _coinTimer = _coinTimerMax;
  --_coinsUnspawned;
  ++_coinsLeft;
  SpawnCoin();
}

void LevelWin::SpawnCoin() {
  const engine::Transform& own = transform();
  // One draw after the other, so a seed gives the same shower.
  const float across = engine::Random::Range(-coinOffsetLimits.x, coinOffsetLimits.x);
  const float along = engine::Random::Range(-coinOffsetLimits.y, coinOffsetLimits.y);
  const engine::Vector3 position = own.Position() + own.Right() * across + own.Up() * along;
  engine::Transform* parent = own.Parent();
  const engine::Quaternion rotation = parent ? parent->Rotation() : engine::Quaternion::identity();
  engine::GameObject* coin = engine::Instantiate(coinPrefab, position, rotation, parent);
  auto* flying = coin ? coin->GetComponent<CoinFlying>() : nullptr;
  if (!flying) return;
  flying->StartFlight(_coinTarget, [window = engine::Ref<LevelWin>(this)] {
    if (window) window->CoinReached();
  });
}

void LevelWin::CoinReached() {
  --_coinsLeft;
  if (TAK::Action first = std::exchange(_onFirstCoinArrival, nullptr)) first();
  if (_coinsLeft <= 0 && _coinsUnspawned <= 0) {
    if (TAK::Action dismiss = std::exchange(_onDismiss, nullptr)) dismiss();
  }
}

}  // namespace Varko::UI

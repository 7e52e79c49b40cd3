#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/Action.h"
#include "game/core/AnimStopAction.h"
#include "game/core/ModalWindow.h"
#include "game/level_ui/CounterDigits.h"

namespace engine {
class Animator;
}

namespace Varko::UI {

// The window shown when a level is won. Its reward label rolls up once the window has appeared;
// the claim sends a shower of coins (one per three reward coins, at least 1, at most 30, over about
// a second) to the HUD's coin icon. The first arrival and the last are reported, once each.
// A modal window that shows itself with its animator.
class LevelWin : public TAK::ModalWindow {
 public:
  static constexpr const char* kAppear = "Appear";
  static constexpr int kMaxCoins = 30;
  static constexpr int kRewardPerCoin = 3;

  // Authored in the scene.
  engine::Ref<engine::Animator> ownAnim;
  engine::Ref<CustomComponents::CounterDigits> counter;
  engine::Ref<TAK::Common::AnimStopAction> animEvents;  // the appear animation's end
  engine::Template coinPrefab;                           // its root carries a CoinFlying
  engine::Vector2 coinOffsetLimits;                      // half-extents of where coins appear

  // Sets the reward and where its coins fly, then opens the window: `onDismiss` is its close.
  void ShowWindow(int reward, engine::Vector3 coinFlightTarget, TAK::Action onDismiss, TAK::Action onFirstCoinArrival);
  // Plays the appear animation with the reward set last; the last coin's arrival calls `close`.
  void Open(TAK::Action close) override;
  void StartCounting();
  // The claim control. A claim before the window is shown does nothing.
  void Dismiss();
  void StartCoinsFlight();
  void SpawnCoin();
  void CoinReached();

  bool CoinsClaimed() const { return _coinsClaimed; }
  int CoinsUnspawned() const { return _coinsUnspawned; }
  int CoinsLeft() const { return _coinsLeft; }

  void Start() override;
  void FixedUpdate() override;

 private:
  bool _coinsClaimed = false;
  int _coinsUnspawned = 0;
  int _coinsLeft = 0;
  int _reward = 0;
  float _coinTimerMax = 0.0f;
  float _coinTimer = 0.0f;
  TAK::Action _onDismiss;
  TAK::Action _onFirstCoinArrival;
  engine::Vector3 _coinTarget;
  bool _windowShown = false;
};

}  // namespace Varko::UI

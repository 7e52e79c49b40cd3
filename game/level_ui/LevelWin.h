#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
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
// Until the roll starts the label shows how the reward is made ("12 x5"); the stars earned pop in
// one after another once the window is up, and the balance chip is lifted above the backdrop
// while the coins land in it.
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
  engine::Ref<engine::Transform> coinOrigin;             // coins appear around it (else the window's centre)
  engine::Ref<engine::Transform> coinLayer;              // coins fly in it (else beside the window)
  engine::Ref<engine::Transform> balanceChip;            // lifted above the window for the landing
  std::vector<engine::Ref<engine::GameObject>> stars;    // each a group of images, lit or dimmed
  // One ring of sparks over each star, shown bursting out as an earned star pops: the more stars,
  // the bigger the celebration.
  std::vector<engine::Ref<engine::GameObject>> starSparks;
  engine::Color starLit;
  engine::Color starDim;
  float starPopInterval = 0.25f;  // seconds between the stars' pops

  // Stars for the floor reached: one below a third of the floors, two below the roof, three on it.
  static int StarsFor(int floorReached, int floorCount, bool onRoof);
  // "12 x5": the coins and the floor's multiplier that make the reward.
  static std::string MakingLabel(int coins, int multiplier);
  // Before ShowWindow: how the reward is made, and the stars earned.
  void SetResult(int coins, int multiplier, int starCount);
  int Stars() const { return _stars; }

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
  void Update() override;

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
  int _coins = -1;  // unknown until SetResult
  int _stars = 0;
  float _starClock = -1.0f;  // counting once the window is up
};

}  // namespace Varko::UI

#include "game/level_ui/LevelWin.h"
#include "game/core/SoundCue.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level_ui/CoinFlying.h"

namespace Varko::UI {

void LevelWin::Start() {
  if (!animEvents) return;
  animEvents->OnAnimComplete.Clear();
  animEvents->OnAnimComplete.Add(this, &LevelWin::StartCounting);
}

namespace {

// A star's pop: from nothing past its size and back, over this many seconds.
constexpr float kPopSeconds = 0.3f;
constexpr float kPopOvershoot = 1.25f;
// A star's sparks burst out from its overshoot, growing and fading over this many seconds.
constexpr float kSparkSeconds = 0.5f;
constexpr float kSparkGrowth = 1.1f;

float PopScale(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= kPopSeconds) return 1.0f;
  const float half = kPopSeconds * 0.6f;
  return t < half ? kPopOvershoot * t / half : engine::Mathf::Lerp(kPopOvershoot, 1.0f, (t - half) / (kPopSeconds - half));
}

void Tint(engine::GameObject& star, engine::Color color) {
  for (engine::Image* image : star.GetComponentsInChildren<engine::Image>(true)) image->SetColor(color);
}

}  // namespace

int LevelWin::StarsFor(int floorReached, int floorCount, bool onRoof) {
  if (onRoof) return 3;
  if (floorCount <= 0 || floorReached * 3 < floorCount) return 1;
  return 2;
}

std::string LevelWin::MakingLabel(int coins, int multiplier) {
  return std::to_string(coins) + " x" + std::to_string(multiplier);
}

void LevelWin::SetResult(int coins, int multiplier, int starCount) {
  _coins = std::max(0, coins);
  _stars = std::clamp(starCount, 0, static_cast<int>(stars.size()));
  if (counter && counter->textComponent) counter->textComponent->SetText(MakingLabel(_coins, multiplier));
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    Tint(*stars[i], static_cast<int>(i) < _stars ? starLit : starDim);
    // Earned stars wait for their pop; the others sit dimmed from the start.
    stars[i]->transform().SetLocalScale(static_cast<int>(i) < _stars ? engine::Vector3{0.0f, 0.0f, 1.0f}
                                                                     : engine::Vector3::one());
  }
}

void LevelWin::Update() {
  if (_starClock < 0.0f) return;
  _starClock += engine::Time::DeltaTime();
  for (int i = 0; i < _stars; ++i) {
    if (!stars[static_cast<size_t>(i)]) continue;
    const float since = _starClock - static_cast<float>(i) * starPopInterval;
    const float s = PopScale(since);
    stars[static_cast<size_t>(i)]->transform().SetLocalScale({s, s, 1.0f});
    if (static_cast<size_t>(i) >= starSparks.size() || !starSparks[static_cast<size_t>(i)]) continue;
    engine::GameObject& sparks = *starSparks[static_cast<size_t>(i)];
    const float t = (since - kPopSeconds * 0.6f) / kSparkSeconds;
    sparks.SetActive(t >= 0.0f && t < 1.0f);
    if (t < 0.0f || t >= 1.0f) continue;
    const float grown = 1.0f + kSparkGrowth * t;
    sparks.transform().SetLocalScale({grown, grown, 1.0f});
    Tint(sparks, starLit.WithAlpha(1.0f - t));
  }
  if (_starClock > static_cast<float>(_stars) * starPopInterval + kPopSeconds + kSparkSeconds) {
    _starClock = -1.0f;
    for (const auto& sparks : starSparks) {
      if (sparks) sparks->SetActive(false);
    }
  }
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
  Audio::Cue(Audio::SoundCue::Victory);
  if (ownAnim) ownAnim->SetBool(kAppear, true);
}

void LevelWin::StartCounting() {
  _starClock = 0.0f;
  // From the coins up to what the floor makes of them; a reward that is not known to be made of
  // coins rolls from nothing, as before.
  if (counter) counter->Execute(_coins >= 0 ? std::min(_coins, _reward) : 0, _reward, nullptr);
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
  // The coins land in the balance chip: above the backdrop, so it is not dimmed.
  if (balanceChip && transform().Parent()) {
    balanceChip->SetParent(transform().Parent(), false);
    balanceChip->SetAsLastSibling();
  }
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
  const engine::Transform& own = coinOrigin ? *coinOrigin : transform();
  // One draw after the other, so a seed gives the same shower.
  const float across = engine::Random::Range(-coinOffsetLimits.x, coinOffsetLimits.x);
  const float along = engine::Random::Range(-coinOffsetLimits.y, coinOffsetLimits.y);
  const engine::Vector3 position = own.Position() + own.Right() * across + own.Up() * along;
  engine::Transform* parent = coinLayer ? coinLayer.Get() : transform().Parent();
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

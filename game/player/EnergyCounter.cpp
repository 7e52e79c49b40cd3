/*
 * Shows the climber's energy as a number and a filled bar. SetValue writes both at once but only
 * stores the colour, which FixedUpdate approaches by 5% of the remaining difference per physics
 * step, as it does the attach point. Awake has to run before UpdateScale and WallOffset, which
 * work from the scale and position it captures.
 */
#include "game/player/EnergyCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Varko::Player {

namespace {

// Per physics step, as they stand: an exponential approach.
constexpr float kColorGlide = 0.05f;
constexpr float kPositionGlide = 0.05f;
constexpr engine::Vector3 kWallOffset{0.0f, 0.0f, -3.0f};

}  // namespace

void EnergyCounter::SetValue(float value, engine::Color valueColor) {
  const float shown = std::max(0.0f, std::floor(value));
  if (ownText) ownText->SetText(std::to_string(static_cast<long long>(shown)));
  // The bar takes the raw value, not the floored one: with barMax 20, a value of 7.5 shows 7 and
  // fills 0.375.
  if (ownFill) ownFill->SetFillAmount(engine::Mathf::Clamp01(value / barMax));
  _targetColor = valueColor;
}

void EnergyCounter::UpdateScale() {
  const engine::Transform* parent = transform().Parent();
  // The division needs a parent scale other than zero; an innate 0.01 under a parent of 1.25 gives
  // 0.008.
  const float k = _innateLocalScale.x / (parent ? parent->LocalScale().x : 1.0f);
  transform().SetLocalScale({k, k, k});
}

// Offsets add up, so a second call moves the goal another 3 units.
void EnergyCounter::WallOffset() { _localAttachPoint += kWallOffset; }

void EnergyCounter::DisableCounter() { gameObject().SetActive(false); }

void EnergyCounter::Awake() {
  _innateLocalScale = transform().LocalScale();
  _localAttachPoint = transform().LocalPosition();
  // Until a value arrives the bar keeps the colour it was made with.
  if (ownFill) _targetColor = ownFill->Color();
}

void EnergyCounter::FixedUpdate() {
  if (ownFill) ownFill->SetColor(engine::Color::Lerp(ownFill->Color(), _targetColor, kColorGlide));
  transform().SetLocalPosition(engine::Vector3::Lerp(transform().LocalPosition(), _localAttachPoint, kPositionGlide));
}

}  // namespace Varko::Player

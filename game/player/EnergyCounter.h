#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Varko::Player {

// The energy display that travels with the climber: a whole number and a filled bar on a
// world-space canvas, a direct child of the climber's root. It keeps its size in the world while
// the climber grows and glides to its attach point.
class EnergyCounter : public engine::Behaviour {
 public:
  // Authored on the meter's template.
  engine::Ref<engine::Text> ownText;
  engine::Ref<engine::Image> ownFill;  // filled; its colour glides to the value's colour
  float barMax = 1.0f;                 // the energy that fills the bar

  // Shows max(0, floor(value)), fills value / barMax of the bar and fades the bar to valueColor.
  void SetValue(float value, engine::Color valueColor);
  // Undoes the parent's scale, so the meter's size in the world stays as made.
  void UpdateScale();
  // Moves the attach point 3 units along local -z, off the finisher's wall.
  void WallOffset();
  void DisableCounter();

  // The resting scale and attach point are taken when the meter is made, so a controller that
  // starts first still finds them.
  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Vector3 _innateLocalScale = engine::Vector3::one();
  engine::Vector3 _localAttachPoint;
  engine::Color _targetColor;
};

}  // namespace Varko::Player

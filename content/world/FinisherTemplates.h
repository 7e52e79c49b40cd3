#pragma once

#include "engine/core/Resources.h"

namespace content {

// The finisher's pieces. Local frame of both: the origin is the middle of the facade's foot on the
// course plane (x = 0); the building stands behind it (x < 0) and the camera looks at its front.
//
// A floor: six windows in two columns of three (0-2 left of the climbing line, 3-5 right), a
// piston trap behind each that punches across the line while its side is dangerous, the
// climbable zone along the line, a ladder, the coloured side panel with the multiplier and two
// confetti bursts.
//
// The top piece: the roof with a crown that rises with the climber on it ("Risen"), its attach
// point on the crown and confetti.
inline constexpr const char* kFinisherTopTemplate = "World/FinisherTop";

// The floor template for floors `floorHeight` high, registered on first use.
engine::Template FinisherFloorTemplate(float floorHeight);

void RegisterFinisherTemplates();

// The lobby the finisher stands on when its first floor is `height` above the street: drawn
// under the building's origin, as a child of `building`.
void AddFinisherLobby(engine::Transform& building, float height);

// Facts of the floor's layout the course builder places things by.
struct FinisherLayout {
  static constexpr float kFacadeWidth = 9.0f;
  // The climbable zone is a narrow strip right of the facade's middle: the climber, carried in
  // from the left, stops as soon as it touches the strip, so its body ends up on the middle of the
  // facade (over the ladder) whatever its size.
  static constexpr float kClimbZ = 1.9f;
  static constexpr float kClimbWidth = 1.0f;
  // The auto-jump target: the middle of the first floor's strip.
  static float ClimbCentreY(float floorHeight) { return floorHeight * 0.5f; }
};

}  // namespace content

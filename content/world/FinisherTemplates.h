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
  // The climbable zone is a narrow strip up the facade's middle, over the ladder: the climber,
  // carried in from the left, is taken onto its line as soon as it touches it, so every floor's
  // strip meets it however small it grows on the way up.
  static constexpr float kClimbZ = 0.0f;
  static constexpr float kClimbWidth = 1.0f;
  // The auto-jump target: the middle of the first floor's strip.
  static float ClimbCentreY(float floorHeight) { return floorHeight * 0.5f; }
};

}  // namespace content

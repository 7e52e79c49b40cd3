#pragma once

namespace content {

// The climber: its root carries the rigid body, the collider and the controller; the hook with
// its connector and joint, the tracker's box and the energy meter are its direct children, and
// "varkoRotator" carries what is drawn. Tuning comes from the settings asset "Climber".
inline constexpr const char* kClimberTemplate = "Player/Climber";
// A banana knocked out of the climber: scenery that flies off and touches nothing.
inline constexpr const char* kBananaDropTemplate = "Player/BananaDrop";

void RegisterClimberTemplates();

}  // namespace content

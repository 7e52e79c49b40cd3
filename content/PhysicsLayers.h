#pragma once

namespace content::PhysicsLayers {

// The physics layers of the game's objects; resources/PhysicsSettings.json says which touch and
// names them the same way. Objects without a layer of their own stay on Default.
inline constexpr int Default = 0;
// The climber's own collider: it meets pickups, hazards, death zones and the finisher's zones.
inline constexpr int Player = 8;
// The tracker's trigger box on the climber's body: it meets grab points and nothing else, so it
// never sets off a hazard or a zone from afar.
inline constexpr int Tracker = 9;
// Grab points: only the tracker sees them; the climber and everything else pass through.
inline constexpr int Grabbable = 10;
inline constexpr int Pickup = 11;
inline constexpr int Hazard = 12;
// Loose props such as dropped bananas: scenery that meets only the Default layer.
inline constexpr int Debris = 13;

}  // namespace content::PhysicsLayers

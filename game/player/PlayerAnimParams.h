#pragma once

namespace Varko::Player::PlayerAnimParams {

// The climber animator's bool parameters.
inline constexpr const char* kFlight = "Flight";  // free flight after a release
inline constexpr const char* kClimbing = "Climbing";
inline constexpr const char* kPrevictory = "Previctory";  // hanging on the wall, out of energy
inline constexpr const char* kVictory = "Victory";

}  // namespace Varko::Player::PlayerAnimParams

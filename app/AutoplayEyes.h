#pragma once

#include "app/AutoplaySight.h"

namespace app {

// The buttons the bot answers, by the end of their object path.
inline constexpr const char* kConsentAnswer = "gdprWindow/submitButton";  // agree
inline constexpr const char* kRateUsAnswer = "rateusWindow/cancelButton";  // later: no store page
inline constexpr const char* kClaimAnswer = "claimButton";                 // the win window
inline constexpr const char* kRetryAnswer = "dismissButton";               // the lose window

// What a player sees of the game this frame: the windows' buttons a finger could press, and in a
// level the climber, its rope, the grab points and the marked target, what hurts, the finisher.
AutoplaySight LookAtTheGame();

}  // namespace app

/*
 * Restarts the patience clock whenever the climber gets more than kProgress beyond its farthest
 * place.
 */
#include "app/AutoplayStall.h"

namespace app {

void AutoplayStall::Hold(float now, float along) {
  farthest_ = along;
  since_ = now;
}

bool AutoplayStall::Stalled(float now, float along) {
  if (along > farthest_ + kProgress) Hold(now, along);
  return now - since_ >= kPatience;
}

}  // namespace app

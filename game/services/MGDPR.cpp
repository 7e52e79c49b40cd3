/*
 * Each change sets one flag in the loaded record, then saves it.
 */
#include "game/services/MGDPR.h"

namespace TAK::GDPR {

void MGDPR::TryFirstLauched() {
  State().value().FirstLaunched = false;
  Save(true);
}

void MGDPR::Complete() {
  State().value().Applied = true;
  Save(true);
}

}  // namespace TAK::GDPR

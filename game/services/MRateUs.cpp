/*
 * Counts the questions to hold back the first, then answers from the saved rating.
 */
#include "game/services/MRateUs.h"

namespace TAK::RateUs {

bool MRateUs::IsRate() {
  if (_countCalls == 0) {
    _countCalls = 1;
    return true;
  }
  ++_countCalls;
  return State().value().Rated;
}

void MRateUs::Complete() {
  State().value().Rated = true;
  Save(true);
}

}  // namespace TAK::RateUs

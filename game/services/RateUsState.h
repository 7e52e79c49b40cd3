#pragma once

#include "platform/json/JsonRecord.h"

namespace TAK::RateUs {

// The rate-us record, stored under "rateus".
struct RateUsState {
  bool Rated = false;  // the rate-us window's submit button was pressed

  static RateUsState Default() { return RateUsState{}; }
};
SKYSWING_RECORD(RateUsState, Rated)

}  // namespace TAK::RateUs

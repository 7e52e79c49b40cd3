#pragma once

#include "platform/json/JsonRecord.h"

namespace TAK::GDPR {

// The consent record, stored under "gdpr".
struct GDPRState {
  bool Applied = false;       // the consent window's submit button was pressed
  bool FirstLaunched = true;  // no launch has passed the boot loader's consent step yet

  static GDPRState Default() { return GDPRState{}; }
};
SKYSWING_RECORD(GDPRState, Applied, FirstLaunched)

}  // namespace TAK::GDPR

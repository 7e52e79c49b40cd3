#pragma once

namespace TAK::RateUs {

// The rate-us prompt as the level panel and the window presenter see it.
class IRateUs {
 public:
  virtual ~IRateUs() = default;
  // True when the prompt must not be shown now. Asking counts (see MRateUs).
  virtual bool IsRate() = 0;
  // The player rated: stored and flushed at once.
  virtual void Complete() = 0;
};

}  // namespace TAK::RateUs

#pragma once

namespace TAK::GDPR {

// The consent as the boot loader sees it. Both changes are stored and flushed at once.
class IGDPR {
 public:
  virtual ~IGDPR() = default;
  virtual bool IsFirstLauched() const = 0;
  // The first launch has been reported: the flag is cleared.
  virtual void TryFirstLauched() = 0;
  virtual bool IsApply() const = 0;
  // The player consented.
  virtual void Complete() = 0;
};

}  // namespace TAK::GDPR

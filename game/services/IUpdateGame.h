#pragma once

#include "engine/core/Event.h"

namespace TAK::UpdateGame {

// The version gate as the boot loader and the level panel see it.
class IUpdateGame {
 public:
  virtual ~IUpdateGame() = default;
  // Raised when a newer version than the installed one becomes known (Add and Remove).
  virtual engine::Event<>& OnRaiseVersion() = 0;
  // Whether the last version told is newer than the installed build's.
  virtual bool IsRaiseVersion() const = 0;
  // The forced-update window is shown by the callers; this does nothing.
  virtual void ShowDialog() = 0;
};

}  // namespace TAK::UpdateGame

#pragma once

#include <optional>

#include "app/AutoplaySight.h"

namespace app {

// The bot's wardrobe habit: at a level's start, before its first press, when the balance covers
// the next look of the catalogue it opens the wardrobe, picks that look, buys it (which wears it),
// does the same for the next while it can, and closes the window.
class AutoplayShopper {
 public:
  // The wardrobe button to press now; one without a path while the bot waits for it to come out
  // from under the scene's transition; nothing when the bot has no shopping to do.
  std::optional<SeenButton> Next(const AutoplaySight& sight) const;
};

}  // namespace app

#pragma once

#include <string>

namespace Player {

// The player's wardrobe as the rest of the game sees it. Like the progress record, writing
// changes memory only; the hub's save event stores it.
class IWardrobe {
 public:
  virtual ~IWardrobe() = default;
  // The default look is always owned.
  virtual bool Owns(const std::string& lookId) const = 0;
  // Adds a look to those owned (once).
  virtual void Grant(const std::string& lookId) = 0;
  // The look worn: always one the content has.
  virtual std::string Worn() const = 0;
  // Wears an owned look the content has; false (and nothing changes) for any other.
  virtual bool Wear(const std::string& lookId) = 0;
  virtual int ChestsOpened() const = 0;
  virtual void SetChestsOpened(int value) = 0;
};

}  // namespace Player

#pragma once

namespace Player {

// The player's progress as the rest of the game sees it. Writing changes memory only (no save, no
// check, no event); the hub's save event stores it.
class IPlayer {
 public:
  virtual ~IPlayer() = default;
  virtual int Level() const = 0;
  virtual void SetLevel(int value) = 0;
  virtual int Currency() const = 0;
  virtual void SetCurrency(int value) = 0;
  virtual int Keys() const = 0;
  virtual void SetKeys(int value) = 0;
  virtual bool TutorialStart() const = 0;
  virtual void SetTutorialStart(bool value) = 0;
};

}  // namespace Player

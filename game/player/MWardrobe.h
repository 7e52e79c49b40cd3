#pragma once

#include <string>

#include "game/core/SaveController.h"
#include "game/player/IWardrobe.h"
#include "game/player/WardrobeCatalog.h"
#include "game/player/WardrobeState.h"

namespace Player {

// The wardrobe's state component, stored under "wardrobe" with the store and failure rules of the
// progress record: an unreadable record is replaced by the default one with a warning. A worn look
// the content no longer has falls back to the default look, with a warning, when it is loaded.
// Reading or writing before Init throws std::bad_optional_access.
class MWardrobe : public TAK::Main::Save::SaveController<WardrobeState>, public IWardrobe {
 public:
  static constexpr const char* kComponentName = "wardrobe";

  void Init();
  void Start() {}

  bool Owns(const std::string& lookId) const override;
  void Grant(const std::string& lookId) override;
  std::string Worn() const override;
  bool Wear(const std::string& lookId) override;
  int ChestsOpened() const override { return State().value().ChestsOpened; }
  void SetChestsOpened(int value) override { State().value().ChestsOpened = value; }

 protected:
  std::string ComponentName() const override { return kComponentName; }
  WardrobeState CreateDefaultState() const override { return WardrobeState::Default(); }

 private:
  const WardrobeCatalog& Catalog() const { return WardrobeCatalog::Instance(); }
};

}  // namespace Player

/*
 * Keeps owned and worn looks consistent with the catalog: Init drops a worn look that is gone, and
 * Wear accepts only looks both offered and owned.
 */
#include "game/player/MWardrobe.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Player {

void MWardrobe::Init() {
  Initialize();
  WardrobeState& state = State().value();
  if (!state.Worn.empty() && !Catalog().Find(state.Worn)) {
    engine::Debug::LogWarning("Wardrobe: the worn look \"" + state.Worn + "\" is no longer offered; wearing \"" +
                              Catalog().Default().Id + "\"");
    // An empty id means the default look, which Worn() resolves at each call.
    state.Worn.clear();
  }
}

bool MWardrobe::Owns(const std::string& lookId) const {
  // The default counts as owned without being listed, so Grant does not add it.
  if (lookId == Catalog().Default().Id) return true;
  const auto& owned = State().value().Owned;
  return std::find(owned.begin(), owned.end(), lookId) != owned.end();
}

void MWardrobe::Grant(const std::string& lookId) {
  if (!Owns(lookId)) State().value().Owned.push_back(lookId);
}

std::string MWardrobe::Worn() const {
  const std::string& worn = State().value().Worn;
  return worn.empty() ? Catalog().Default().Id : worn;
}

bool MWardrobe::Wear(const std::string& lookId) {
  if (!Catalog().Find(lookId) || !Owns(lookId)) return false;
  State().value().Worn = lookId;
  return true;
}

}  // namespace Player

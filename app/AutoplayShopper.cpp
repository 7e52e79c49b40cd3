/*
 * Picks the one wardrobe press to make now, working it out afresh from the sight, the balance and
 * the wardrobe, with no memory between calls. A pressable close button is taken to mean the window
 * is up, which splits the choice: inside, select, buy or close; outside, open or wait. Once a
 * purchase changes the next look, the following call moves on to that one.
 */
#include "app/AutoplayShopper.h"

#include <string>
#include <string_view>

#include "app/AutoplayEyes.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "game/core/Game.h"
#include "engine/ui/Button.h"
#include "game/level_ui/LevelRewards.h"
#include "game/level_ui/WardrobeWindow.h"
#include "game/player/IPlayer.h"
#include "game/player/IWardrobe.h"
#include "game/player/WardrobeShop.h"

namespace app {

namespace {

std::optional<SeenButton> Find(const AutoplaySight& sight, std::string_view path) {
  for (const SeenButton& button : sight.shopButtons) {
    if (button.path == path) return button;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SeenButton> AutoplayShopper::Next(const AutoplaySight& sight) const {
  const Player::IPlayer* player = TAK::Game::Player();
  const Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  if (!player || !wardrobe) return std::nullopt;
  const auto& catalog = Player::WardrobeCatalog::Instance();
  const Player::LookRow* next = Player::WardrobeShop::NextLook(*wardrobe, catalog);
  // False when no look is left, so `next` is dereferenced below only once this holds; a balance
  // equal to the price is enough.
  const bool affordable = next && player->Currency() >= next->Price;
  if (const auto close = Find(sight, kWardrobeClose)) {
    if (!affordable) return close;
    const int index = catalog.IndexOf(next->Id);
    const auto* window = engine::FindObjectOfType<Varko::UI::WardrobeWindow>();
    // Selecting comes before buying, one press a call; if the wanted look's button cannot be
    // pressed, nothing is returned.
    if (window && window->Selected() != index) return Find(sight, kWardrobeLook + std::to_string(index));
    if (const auto buy = Find(sight, kWardrobeAction)) return buy;
    return close;
  }
  // Only before the level's first press (the climber hangs still until then).
  const SeenClimber* climber = sight.climber ? &*sight.climber : nullptr;
  if (!affordable || !climber || climber->dropped || climber->climbing || climber->ended) {
    return std::nullopt;
  }
  if (const auto open = Find(sight, kWardrobeOpen)) return open;
  // Still under the scene's transition: wait for it rather than start the level.
  const auto* rewards = engine::FindObjectOfType<Varko::UI::LevelRewards>();
  // An inactive button means no wait: the result is then empty.
  const bool waiting = rewards && rewards->wardrobeButton && rewards->wardrobeButton->gameObject().ActiveInHierarchy();
  return waiting ? std::optional<SeenButton>(SeenButton{}) : std::nullopt;
}

}  // namespace app

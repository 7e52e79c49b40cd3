#include "app/AutoplayShopper.h"

#include <string>

#include "app/AutoplayEyes.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "game/core/Game.h"
#include "game/level_ui/WardrobeWindow.h"
#include "game/player/IPlayer.h"
#include "game/player/IWardrobe.h"
#include "game/player/WardrobeShop.h"

namespace app {

namespace {

std::optional<SeenButton> Find(const AutoplaySight& sight, const std::string& path) {
  for (const SeenButton& button : sight.shopButtons) {
    if (button.path == path) return button;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SeenButton> AutoplayShopper::Next(const AutoplaySight& sight) const {
  const Player::IPlayer* player = TAK::Game::Player();
  const Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  // Before the balance can be read (the level's first frame) the button is not pressed, nor the level.
  if (!player || !wardrobe) return Find(sight, kWardrobeOpen) ? std::optional<SeenButton>(SeenButton{}) : std::nullopt;
  const auto& catalog = Player::WardrobeCatalog::Instance();
  const Player::LookRow* next = Player::WardrobeShop::NextLook(*wardrobe, catalog);
  const bool affordable = next && player->Currency() >= next->Price;
  if (const auto close = Find(sight, kWardrobeClose)) {
    if (!affordable) return close;
    const int index = catalog.IndexOf(next->Id);
    const auto* window = engine::FindObjectOfType<Varko::UI::WardrobeWindow>();
    if (window && window->Selected() != index) return Find(sight, kWardrobeLook + std::to_string(index));
    if (const auto buy = Find(sight, kWardrobeAction)) return buy;
    return close;
  }
  // The HUD's button is there only until the level's first press.
  if (!affordable || !sight.climber || sight.climber->hook != SeenClimber::Hook::None) return std::nullopt;
  return Find(sight, kWardrobeOpen);
}

bool AutoplayShopper::WindowUp() {
  const auto* window = engine::FindObjectOfType<Varko::UI::WardrobeWindow>();
  return window && window->gameObject().ActiveInHierarchy();
}

}  // namespace app

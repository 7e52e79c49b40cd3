/*
 * Ties the level's HUD to the wardrobe window, the best results and the key chest. Start sets up
 * the button and the best-result chip, and PlayStarted hides both once play begins. ShowKeys and
 * ChestDue work from the same three inputs, the player's keys, the chests opened and the catalog's
 * rules, so the key row and the chest follow the same state. ShowChest takes the caller's next
 * step and runs it when the chest is done or not due.
 */
#include "game/level_ui/LevelRewards.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boot/WindowLoader.h"
#include "game/core/Game.h"
#include "game/player/IPlayer.h"
#include "game/player/IWardrobe.h"
#include "game/player/MBestResults.h"
#include "game/player/WardrobeShop.h"

namespace Varko::UI {

namespace {

const ::Player::ChestRules& Rules() { return ::Player::WardrobeCatalog::Instance().Chest; }

}  // namespace

std::string LevelRewards::BestText(int floor) { return "BEST  floor " + std::to_string(floor); }

void LevelRewards::Start() {
  const engine::Ref<LevelRewards> self(this);
  if (wardrobeButton) {
    // Cleared first, so handlers added earlier in code do not run alongside this one.
    wardrobeButton->onClick().RemoveAllListeners();
    wardrobeButton->onClick().AddListener([self] {
      if (self) self->OpenWardrobe();
    });
  }
  ShowKeys();
  const ::Player::MBestResults* best = TAK::Game::BestResults();
  const auto found = best ? best->Best(engine::SceneManager::GetActiveScene().Name()) : std::nullopt;
  if (bestChip) bestChip->SetActive(found.has_value());
  // Without a record for this scene the chip has just been hidden, so its label and stars need no
  // update.
  if (!found) return;
  if (bestLabel) bestLabel->SetText(BestText(found->Floor));
  for (size_t i = 0; i < bestStars.size(); ++i) {
    if (!bestStars[i]) continue;
    // With 2 stars recorded, indexes 0 and 1 are lit and the rest are dim.
    const engine::Color color = static_cast<int>(i) < found->Stars ? starLit : starDim;
    for (engine::Image* image : bestStars[i]->GetComponentsInChildren<engine::Image>(true)) image->SetColor(color);
  }
}

void LevelRewards::PlayStarted() {
  if (wardrobeButton) wardrobeButton->gameObject().SetActive(false);
  if (bestChip) bestChip->SetActive(false);
}

void LevelRewards::OpenWardrobe() {
  // The flag drops further presses until the close callback resets it, so the window is not
  // presented twice at once.
  if (!windowLoader || !wardrobeWindow || _wardrobeOpen) return;
  _wardrobeOpen = true;
  const engine::Ref<LevelRewards> self(this);
  windowLoader->Present(*wardrobeWindow, [self] {
    if (!self) return;
    self->_wardrobeOpen = false;
    if (self->wardrobeWindow) self->wardrobeWindow->gameObject().SetActive(false);
  });
}

void LevelRewards::ShowKeys() {
  const ::Player::IPlayer* player = TAK::Game::Player();
  const ::Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  if (!countKeys || !player || !wardrobe) return;
  countKeys->SetKeycount(::Player::WardrobeShop::KeysTowardNext(player->Keys(), wardrobe->ChestsOpened(), Rules()));
}

void LevelRewards::RecordWin(const std::string& scene, int floor, int stars) {
  if (::Player::MBestResults* best = TAK::Game::BestResults()) best->Record(scene, floor, stars);
}

bool LevelRewards::ChestDue() const {
  const ::Player::IPlayer* player = TAK::Game::Player();
  const ::Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  return player && wardrobe && chestWindow && windowLoader &&
         ::Player::WardrobeShop::ChestsDue(player->Keys(), wardrobe->ChestsOpened(), Rules()) > 0;
}

void LevelRewards::ShowChest(TAK::Action then) {
  // With no chest due the next step runs at once, so a caller need not ask ChestDue first.
  if (!ChestDue()) {
    if (then) then();
    return;
  }
  StartCoroutine(PresentChest(std::move(then)));
}

engine::Routine LevelRewards::PresentChest(TAK::Action then) {
  co_await engine::WaitForSeconds{kChestDelay};
  // Checked again because either object may have gone during the wait; the caller's next step
  // still runs.
  if (!windowLoader || !chestWindow) {
    if (then) then();
    co_return;
  }
  const engine::Ref<LevelRewards> self(this);
  windowLoader->Present(*chestWindow, [self, then = std::move(then)] {
    if (self) {
      // The opened count may have changed while the window was up, so the key row is worked out
      // anew.
      self->ShowKeys();
      if (self->chestWindow) self->chestWindow->gameObject().SetActive(false);
    }
    // Kept outside the test of self, so the next step runs even if this object has gone by then.
    if (then) then();
  });
}

}  // namespace Varko::UI

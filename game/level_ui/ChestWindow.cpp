/*
 * Lets the player open one chest out of several: Open resets the window and binds the taps, Pick
 * opens the chest and shows its prize, and the take button hands control back through the close
 * callback. The steps share _picked, where -1 lets a tap through and an index blocks further picks
 * until the next Open. Lids and prize labels belong to the chest with the same index, and their
 * lists may be shorter than the chests.
 */
#include "game/level_ui/ChestWindow.h"

#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/player/IPlayer.h"
#include "game/player/IWardrobe.h"
#include "game/player/WardrobeShop.h"

namespace Varko::UI {

namespace {

// An empty action only clears the button, which is how the take button is disarmed.
void OnClick(const engine::Ref<engine::Button>& button, TAK::Action action) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  if (action) button->onClick().AddListener(std::move(action));
}

}  // namespace

void ChestWindow::Open(TAK::Action close) {
  _picked = -1;
  // The click handlers go through this reference and do nothing when it is empty.
  const engine::Ref<ChestWindow> self(this);
  for (size_t i = 0; i < chests.size(); ++i) {
    if (chests[i]) {
      // Default colours undo the white disabled colour that Pick gave the opened chest the time
      // before.
      chests[i]->SetColors(engine::ColorBlock{});
      chests[i]->SetInteractable(true);
    }
    if (i < lids.size() && lids[i]) lids[i]->SetActive(true);
    if (i < prizeLabels.size() && prizeLabels[i]) prizeLabels[i]->SetText("");
    OnClick(chests[i], [self, i] {
      if (self) self->Pick(static_cast<int>(i));
    });
  }
  if (takeButton) takeButton->gameObject().SetActive(false);
  OnClick(takeButton, [self, close = std::move(close)] {
    if (!self) return;
    // Disarmed before close runs, so a further tap cannot call it again.
    OnClick(self->takeButton, nullptr);
    if (close) close();
  });
}

void ChestWindow::Pick(int index) {
  ::Player::IPlayer* player = TAK::Game::Player();
  ::Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  // Everything is checked before _picked is set, so a tap that is turned away does not use up the
  // pick.
  if (_picked >= 0 || !player || !wardrobe || index < 0 || index >= static_cast<int>(chests.size())) return;
  _picked = index;
  const auto& catalog = ::Player::WardrobeCatalog::Instance();
  const float roll = engine::Random::Value();
  const int pick = engine::Random::Range(0, static_cast<int>(catalog.Chest.Coins.size()));
  const ::Player::WardrobeShop::Prize prize = ::Player::WardrobeShop::OpenChest(*player, *wardrobe, catalog, roll, pick);
  // Saving is asked for as soon as the chest is opened, so the result does not wait for the take
  // button.
  if (auto* hub = TAK::Main::Core::GameCore::Instance()) hub->Save(true, false);
  const auto i = static_cast<size_t>(index);
  if (i < lids.size() && lids[i]) lids[i]->SetActive(false);
  if (i < prizeLabels.size() && prizeLabels[i]) {
    // A prize without a look, or with one the catalog does not find, shows its coins instead: 50
    // reads "+50".
    const ::Player::LookRow* look = prize.lookId.empty() ? nullptr : catalog.Find(prize.lookId);
    std::string coins = std::to_string(prize.coins);
    coins.insert(coins.begin(), '+');
    prizeLabels[i]->SetText(look ? look->Name : coins);
  }
  // No chest takes a tap any more; the others dim, the open one keeps its colour.
  for (size_t c = 0; c < chests.size(); ++c) {
    if (!chests[c]) continue;
    if (c == i) {
      engine::ColorBlock colors = chests[c]->Colors();
      colors.disabledColor = engine::Color::white();
      chests[c]->SetColors(colors);
    }
    chests[c]->SetInteractable(false);
  }
  // This is the window's own counter again, not the text of the same name above. It rolls to the
  // player's whole balance, not to the prize.
  if (coins && prize.coins > 0) coins->RollTo(player->Currency());
  // Shown last, so the window cannot be closed with this button before a chest is open.
  if (takeButton) takeButton->gameObject().SetActive(true);
}

}  // namespace Varko::UI

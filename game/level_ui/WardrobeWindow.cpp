/*
 * Runs the shop for looks around one chosen index, _selected. Open wires the buttons, registers
 * with the back key and selects the worn look; Select dresses the preview, and Act buys or wears
 * the choice. Both end in Refresh, which rebuilds the labels, locks and action button from the
 * player's and wardrobe's current state. Close gives the back key up before it runs the opener's
 * callback, and OnDestroy gives it up too.
 */
#include "game/level_ui/WardrobeWindow.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/player/IPlayer.h"
#include "game/player/IWardrobe.h"
#include "game/player/WardrobeShop.h"
#include "game/services/BackButton.h"

namespace Varko::UI {

namespace {

const ::Player::WardrobeCatalog& Catalog() { return ::Player::WardrobeCatalog::Instance(); }

TAK::Main::BackButton* BackKey() {
  auto* hub = TAK::Main::Core::GameCore::Instance();
  return hub ? hub->BackButton() : nullptr;
}

// Replaces the button's listeners instead of adding to them, so opening the window repeatedly
// still runs one action per press. An empty action just clears the button.
void OnClick(const engine::Ref<engine::Button>& button, TAK::Action action) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  if (action) button->onClick().AddListener(std::move(action));
}

}  // namespace

void WardrobeWindow::Open(TAK::Action close) {
  const engine::Ref<WardrobeWindow> self(this);
  for (size_t i = 0; i < cells.size(); ++i) {
    // The index is captured by value, so each cell keeps its own number after the loop moves on.
    OnClick(cells[i], [self, i] {
      if (self) self->Select(static_cast<int>(i));
    });
  }
  OnClick(actionButton, [self] {
    if (self) self->Act();
  });
  _close = std::move(close);
  OnClick(closeButton, [self] {
    if (self) self->Close();
  });
  // The back key closes the window as its button does, instead of quitting the game from under it.
  if (TAK::Main::BackButton* back = BackKey(); back && _escapeIndex == kNoEscape) {
    _escapeIndex = back->EscapeActions.size();
    back->EscapeActions.push_back([self] {
      if (self) self->Close();
    });
  }
  _openedAt = engine::Time::UnscaledNow();
  // Without a wardrobe the first look is chosen.
  const ::Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  Select(wardrobe ? Catalog().IndexOf(wardrobe->Worn()) : 0);
}

void WardrobeWindow::Close() {
  // Unwired until the next Open, so a further press can't settle the window again.
  OnClick(closeButton, nullptr);
  ReleaseBackKey();
  TAK::Action close = std::exchange(_close, nullptr);
  if (close) close();
}

// A scene change with the window open leaves no action behind for a window that is gone.
void WardrobeWindow::OnDestroy() { ReleaseBackKey(); }

// kNoEscape is the largest size_t and so fails the bounds test: a second call, such as OnDestroy
// after Close, erases nothing.
void WardrobeWindow::ReleaseBackKey() {
  if (TAK::Main::BackButton* back = BackKey(); back && _escapeIndex < back->EscapeActions.size()) {
    back->EscapeActions.erase(back->EscapeActions.begin() + static_cast<std::ptrdiff_t>(_escapeIndex));
  }
  _escapeIndex = kNoEscape;
}

void WardrobeWindow::Select(int index) {
  const auto& looks = Catalog().Looks;
  // An index outside the catalogue falls back to 0; Act and Refresh use _selected without checking
  // it again.
  _selected = index >= 0 && index < static_cast<int>(looks.size()) ? index : 0;
  if (preview) preview->Apply(looks[static_cast<size_t>(_selected)]);
  Refresh();
}

void WardrobeWindow::Act() {
  ::Player::IPlayer* player = TAK::Game::Player();
  ::Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  if (!player || !wardrobe) return;
  const ::Player::LookRow& look = Catalog().Looks[static_cast<size_t>(_selected)];
  // An owned look is worn without paying; otherwise a purchase is tried, and the balance rolls
  // only if it went through.
  if (wardrobe->Owns(look.Id)) {
    wardrobe->Wear(look.Id);
  } else if (::Player::WardrobeShop::BuyLook(*player, *wardrobe, Catalog(), look.Id) == ::Player::WardrobeShop::Buy::Bought) {
    if (coins) coins->RollTo(player->Currency());
  }
  if (auto* hub = TAK::Main::Core::GameCore::Instance()) hub->Save(true, false);
  Refresh();
}

void WardrobeWindow::Refresh() {
  const ::Player::IPlayer* player = TAK::Game::Player();
  const ::Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  if (!player || !wardrobe) return;
  const auto& looks = Catalog().Looks;
  // The catalogue sets the count; the label and lock lists may be shorter, so each is checked
  // before use.
  for (size_t i = 0; i < looks.size(); ++i) {
    const bool owned = wardrobe->Owns(looks[i].Id);
    const bool worn = wardrobe->Worn() == looks[i].Id;
    if (i < cellLabels.size() && cellLabels[i]) {
      // Worn is tested first, since a worn look that is also owned would otherwise read "OWNED".
      cellLabels[i]->SetText(worn ? "WORN" : owned ? "OWNED" : std::to_string(looks[i].Price));
    }
    if (i < locks.size() && locks[i]) locks[i]->SetActive(!owned);
  }
  const ::Player::LookRow& look = looks[static_cast<size_t>(_selected)];
  if (nameLabel) nameLabel->SetText(look.Name);
  const bool owned = wardrobe->Owns(look.Id);
  const bool worn = wardrobe->Worn() == look.Id;
  const bool affordable = player->Currency() >= look.Price;
  if (actionLabel) {
    actionLabel->SetText(worn ? "WEARING" : owned ? "WEAR" : affordable ? "BUY " + std::to_string(look.Price)
                                                                         : "NEED " + std::to_string(look.Price));
  }
  // Price matters only for a look not yet owned: at price 300 with a balance of 250 the label
  // reads "NEED 300" and the button is off, while an owned look can be worn at any balance.
  if (actionButton) actionButton->SetInteractable(!worn && (owned || affordable));
}

void WardrobeWindow::Update() {
  if (!preview) return;
  constexpr float kTwoPi = 6.2831853f;
  // Unscaled time keeps the picture turning even when game time is stopped. Counted from opening,
  // it starts facing front, reaches 35 degrees at 0.75 s, is back at 1.5 s and reaches -35 at 2.25
  // s.
  const float t = (engine::Time::UnscaledNow() - _openedAt) / kTurnSeconds;
  preview->transform().SetLocalEulerAngles({0.0f, kTurnDegrees * std::sin(t * kTwoPi), 0.0f});
}

}  // namespace Varko::UI

#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"
#include "game/level_ui/CoinCounter.h"
#include "game/player/LookParts.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Varko::UI {

// The wardrobe: a cell per look of the catalogue (its price, or that it is owned or worn, and a
// lock while it is not owned), a turning picture of the climber in the chosen look, and one action
// for it: buy it (the balance rolls down) or wear it. Buying wears the look. The close button
// settles the window.
class WardrobeWindow : public TAK::ModalWindow {
 public:
  static constexpr float kTurnDegrees = 35.0f;  // the picture turns this far either way
  static constexpr float kTurnSeconds = 3.0f;   // a whole turn there and back

  // Authored in the scene; a cell, its label and its lock per look, in the catalogue's order.
  std::vector<engine::Ref<engine::Button>> cells;
  std::vector<engine::Ref<engine::Text>> cellLabels;
  std::vector<engine::Ref<engine::GameObject>> locks;
  engine::Ref<::Player::LookParts> preview;
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<engine::Button> actionButton;
  engine::Ref<engine::Text> actionLabel;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<CoinCounter> coins;

  void Open(TAK::Action close) override;
  // Shows the look at that catalogue index on the picture and names its action.
  void Select(int index);
  // Buys or wears the chosen look.
  void Act();
  int Selected() const { return _selected; }

  void Update() override;
  void OnDestroy() override;

 private:
  static constexpr size_t kNoEscape = std::numeric_limits<size_t>::max();
  // Settles the window (its button or the back key): hands the back key back and runs the close.
  void Close();
  void ReleaseBackKey();
  void Refresh();
  TAK::Action _close;
  size_t _escapeIndex = kNoEscape;
  int _selected = 0;
  float _openedAt = 0.0f;
};

}  // namespace Varko::UI

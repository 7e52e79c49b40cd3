#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"
#include "game/level_ui/CoinCounter.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Varko::UI {

// The key chest: three closed chests, of which the first tapped opens and pays its prize (coins,
// which roll onto the balance, or a look, which is worn); the others stay shut. The take button,
// shown once a chest is open, settles the window.
class ChestWindow : public TAK::ModalWindow {
 public:
  // Authored in the scene, one of each per chest.
  std::vector<engine::Ref<engine::Button>> chests;
  std::vector<engine::Ref<engine::GameObject>> lids;    // the closed lid, hidden once open
  std::vector<engine::Ref<engine::Text>> prizeLabels;   // what the open chest held
  engine::Ref<engine::Button> takeButton;
  engine::Ref<CoinCounter> coins;

  void Open(TAK::Action close) override;
  // Opens that chest, once per showing: the first tap on any chest is the only one that counts.
  void Pick(int index);
  bool Picked() const { return _picked >= 0; }

 private:
  int _picked = -1;
};

}  // namespace Varko::UI

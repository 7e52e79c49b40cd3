#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/level_ui/CounterDigits.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Varko::UI {

// The HUD's coin balance: a label and the coin icon that reward coins fly to.
class CoinCounter : public engine::Behaviour {
 public:
  // Authored in the scene; `counter` drives the same label as `ownText`.
  engine::Ref<engine::Text> ownText;
  engine::Ref<engine::Image> icon;
  engine::Ref<CustomComponents::CounterDigits> counter;

  // Shows the value at once, in plain decimal.
  void SetView(int value);
  // Rolls the label from the value it stands for to `value`: up in the counter's steps, down (a
  // purchase) in steps of its own over kRollDownSeconds of unscaled time, as the game may stand
  // still behind the window that spends.
  void RollTo(int value);
  static constexpr float kRollDownSeconds = 0.8f;
  static constexpr int kRollDownSteps = 24;
  engine::Vector3 GetWorldIconPosition() const;

  int OwnValue() const { return _ownValue; }

 private:
  engine::Routine RollDown(int from, int to);
  // Sets the label, fitted as the counter fits it.
  void Show(int value);
  engine::Coroutine down_;
  int _ownValue = 0;
};

}  // namespace Varko::UI

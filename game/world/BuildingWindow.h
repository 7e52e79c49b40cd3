#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Varko::Environment::Finisher {

// A window of a finisher floor, whole or broken: exactly one of its two looks is active.
class BuildingWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> meshBroken;
  engine::Ref<engine::GameObject> meshWhole;

  void SetBroken(bool broken);
  bool IsBroken() const;
};

}  // namespace Varko::Environment::Finisher

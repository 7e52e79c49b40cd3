#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"

namespace TAK::Common {

// A class-level instance of T that lives as long as the engine's world: the engine's reset (the
// end of a run, a test's fresh start) drops it with the objects it refers to, so a new world never
// meets the last one's component or settings.
template <class T>
class EngineScoped {
 public:
  EngineScoped() = delete;

  // The slot; empty until someone fills it.
  static std::shared_ptr<T>& Get() { return engine::Runtime::GetSystem<Slot>().value; }

 private:
  struct Slot : engine::EngineSystem {
    std::shared_ptr<T> value;
  };
};

}  // namespace TAK::Common

#pragma once

#include <memory>

#include "game/core/EngineScoped.h"
#include "game/core/GameCore.h"
#include "game/core/SaveController.h"

namespace TAK::Main::Save {

// A state component `Derived` of which the engine's world holds one: made and set up (Init) on
// first access; the hub clears it on a game restart, so the next access loads the stored record
// afresh.
template <class Derived, platform::JsonRecordType T>
class ScopedSaveController : public SaveController<T>, public std::enable_shared_from_this<Derived> {
 public:
  // Joins the hub's save event, loads the stored record (or the default) and registers with the
  // hub so that a restart clears this component.
  void Init() {
    this->Initialize();
    if (Core::GameCore* hub = Core::GameCore::Instance()) hub->Register(this->shared_from_this());
  }

 protected:
  // The world's component, made on first access.
  static Derived& Scoped() {
    std::shared_ptr<Derived>& instance = Common::EngineScoped<Derived>::Get();
    if (!instance) {
      instance = std::make_shared<Derived>();
      instance->Init();
    }
    return *instance;
  }
  void ClearComponent() override {
    std::shared_ptr<Derived>& instance = Common::EngineScoped<Derived>::Get();
    if (instance.get() == this) instance.reset();
  }
};

}  // namespace TAK::Main::Save

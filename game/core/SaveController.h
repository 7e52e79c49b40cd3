#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/GameCore.h"
#include "game/core/MethodTable.h"
#include "game/core/SaveControllerBase.h"

namespace TAK::Main::Save {

// Base of every persisted state component: it takes part in the hub's save event from
// Initialize until PrepareClear.
template <platform::JsonRecordType T>
class SaveController : public SaveControllerBase<T> {
 public:
  ~SaveController() override { LeaveHubSave(); }

  void PrepareClear() override {
    LeaveHubSave();
    this->PrepareClearComponent();
  }

 protected:
  using Base = SaveControllerBase<T>;

  void Initialize() override {
    LeaveHubSave();
    if (Core::GameCore* hub = Core::GameCore::Instance()) {
      hub->OnSave.Add(SaveHandler());
      hub_ = hub;
    }
    this->Load();
  }

  // Calls the non-public method of that name that the actual class lists in DeclaredMethods;
  // any other name does nothing.
  void InvokeMethod(std::string_view method) { DeclaredMethods().Invoke(*this, method); }
  virtual const MethodTable<SaveController>& DeclaredMethods() const {
    static const MethodTable<SaveController> none;
    return none;
  }

 private:
  engine::Delegate<> SaveHandler() { return engine::Delegate<>(static_cast<Base*>(this), &SaveController::OnSave); }
  void LeaveHubSave() {
    if (hub_) hub_->OnSave.Remove(SaveHandler());
    hub_ = nullptr;
  }

  engine::Ref<Core::GameCore> hub_;  // the hub whose save event this component is on
};

}  // namespace TAK::Main::Save

#pragma once

#include "game/core/SaveControllerBase.h"

namespace TAK::Main::Save {

// A state component that takes no part in the hub's save event: it is written only by its own
// Save.
template <platform::JsonRecordType T>
class SaveSingleController : public SaveControllerBase<T> {
 public:
  void PrepareClear() override { this->PrepareClearComponent(); }

 protected:
  void Initialize() override { this->Load(); }
};

}  // namespace TAK::Main::Save

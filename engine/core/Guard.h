#pragma once

#include <exception>

#include "engine/core/Debug.h"

namespace engine {

// Runs one callback of game code; an exception is logged and the frame goes on.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::Write(LogType::Exception, "unknown exception");
  }
}

}  // namespace engine

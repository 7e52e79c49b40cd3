/*
 * Answers from the engine's key-down state and keeps none of its own.
 */
#include "platform/device/BackKey.h"

#include "engine/input/Input.h"

namespace platform {

bool BackKey::WasPressed() { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }

}  // namespace platform

#pragma once

#include "engine/core/Behaviour.h"

namespace TAK::Common {

// Marks a scene's user-interface canvas, so code can find it by this component's type.
class CanvasIdentifier : public engine::Behaviour {};

}  // namespace TAK::Common

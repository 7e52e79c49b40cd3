#pragma once

#include "engine/core/Behaviour.h"

// A marker that scenes may carry on buttons; it does nothing.
class ToggleButton : public engine::Behaviour {};

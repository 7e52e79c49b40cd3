#pragma once

#include "engine/render/ViewState.h"

namespace engine {

// The main camera's view of a target of this size; hasCamera is false without a main camera.
ViewState MainCameraView(int width, int height);

}  // namespace engine

#pragma once

#include <functional>

namespace TAK {

// A callback without arguments and without result. An empty one is simply not called.
using Action = std::function<void()>;

}  // namespace TAK

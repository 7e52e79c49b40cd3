#pragma once

namespace Varko::Environment {

// A thorny grab point hurts the climber when the hook attaches to it.
enum class GrabbableType : int { Normal = 0, Thorny = 1 };

}  // namespace Varko::Environment

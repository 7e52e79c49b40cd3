#include "content/ContentRegistry.h"

namespace content {

void RegisterAll() {}

}  // namespace content

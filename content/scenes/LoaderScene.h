#pragma once

namespace content {

// The boot scene "Loader": the boot loader with the logo and the window set.
void RegisterLoaderScene();

}  // namespace content

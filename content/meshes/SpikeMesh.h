#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace content {

// A four-sided spike: a square base of side 1 centred on the origin, the point 1 up the y axis.
// Flat faces, so its edges read sharp at any size. Shared by every renderer that draws one.
std::shared_ptr<const engine::Mesh> SpikeMesh();

}  // namespace content

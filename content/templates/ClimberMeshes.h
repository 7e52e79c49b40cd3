#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace content::climber {

// The climber's round body, about one unit across, facing +z. Blend shape 0 fills out the belly,
// blend shape 1 the cheeks and hips; the controller drives both with the energy (up to 120).
std::shared_ptr<const engine::Mesh> BodyMesh();

// The tail, rooted at the origin and lying along +z. Blend shape 0 is its straightness: at 100 a
// straight rope of 1 / TailPose::kLengthScale units, at the rest weight a coil under a unit long
// that curls up and round, at 0 a squashed coil that only shows for the moment a shot
// leaves. Every ring of the tube turns the least way from +z to its tangent in every shape, so
// the tube keeps its thickness while it straightens.
std::shared_ptr<const engine::Mesh> TailMesh();

}  // namespace content::climber

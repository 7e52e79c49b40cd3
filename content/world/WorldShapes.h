#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class ParticleSystem;
}

namespace content::world {

// A drawn part of a course object: a child of `parent` showing `mesh` in `material`, placed by
// local position, Euler degrees and scale.
engine::GameObject* AddShape(engine::Transform& parent, std::string name, std::shared_ptr<const engine::Mesh> mesh,
                             const engine::Material& material, engine::Vector3 position,
                             engine::Vector3 scale = engine::Vector3::one(), engine::Vector3 euler = {});

// A plain material of one colour; `emission` 0 is fully lit, 1 shows the colour as it is.
engine::Material Paint(engine::Color color, float emission = 0.0f);

// A one-shot burst of `count` particles in `color`, inactive until switched on (it plays when it
// becomes active).
engine::ParticleSystem* AddBurst(engine::Transform& parent, std::string name, engine::Color color, int count,
                                 float speed, float size, float lifetime);

}  // namespace content::world

/*
 * Small factories for the parts that make up a course: a drawn shape, the material it wears and a
 * one-shot particle burst. The shape and the burst each create a child object under the given
 * parent, set its local transform and add one component, so callers place them relative to that
 * parent.
 */
#include "content/world/WorldShapes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"

namespace content::world {

// Returns the new object so that a caller can hang more on it; such children inherit this scale,
// as the roof of a building does. The mesh is held by shared pointer, so many shapes can show the
// same one.
engine::GameObject* AddShape(engine::Transform& parent, std::string name, std::shared_ptr<const engine::Mesh> mesh,
                             const engine::Material& material, engine::Vector3 position, engine::Vector3 scale,
                             engine::Vector3 euler) {
  auto* object = engine::GameObject::Create(std::move(name), &parent);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalScale(scale);
  object->transform().SetLocalEulerAngles(euler);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetMaterial(material);
  return object;
}

// Fields not set here keep the Material's defaults; a caller can change the returned copy, as the
// building fronts do to get their window pattern.
engine::Material Paint(engine::Color color, float emission) {
  engine::Material m;
  m.color = color;
  m.emission = emission;
  return m;
}

engine::ParticleSystem* AddBurst(engine::Transform& parent, std::string name, engine::Color color, int count,
                                 float speed, float size, float lifetime) {
  auto* object = engine::GameObject::Create(std::move(name), &parent);
  // Switched off before the particle system is added: it is set to play on awake, and must not
  // start while it is still being set up.
  object->SetActive(false);
  object->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // towards the camera, spreading in the course plane
  auto* burst = object->AddComponent<engine::ParticleSystem>();
  burst->SetLoop(false);
  // All particles leave at time 0 and live this long, so the system's one run ends together with
  // them.
  burst->SetDuration(lifetime);
  // No steady stream: the single burst below is the only source of particles.
  burst->SetRateOverTime(0.0f);
  burst->SetBursts({{0.0f, count}});
  burst->SetStartSpeed(speed);
  burst->SetStartSize(size);
  burst->SetStartLifetime(lifetime);
  burst->SetStartColor(color);
  burst->SetColorOverLifetime(engine::Color::white().WithAlpha(0.0f));
  burst->SetSizeOverLifetime(0.3f);
  burst->SetShapeAngle(80.0f);
  burst->SetShapeRadius(0.2f);
  // Particles stay where they were thrown even if the object moves on during the burst.
  burst->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  burst->SetPlayOnAwake(true);
  return burst;
}

}  // namespace content::world

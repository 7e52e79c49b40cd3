#pragma once

namespace engine {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace content::climber {

// The climber as it is drawn, built under the transform that carries its turn.
struct Look {
  engine::SkinnedMeshRenderer* body = nullptr;  // blend shapes 0 and 1 grow with the energy
  engine::SkinnedMeshRenderer* tail = nullptr;  // blend shape 0 is its straightness
  engine::Animator* animator = nullptr;         // "Flight", "Climbing", "Previctory", "Victory"
  engine::GameObject* flag = nullptr;           // the white flag of an exhausted climb, hidden
};

// A round, warm-coloured body with big eyes, small limbs and a long tail of the same colour,
// about two units tall, facing +z with the tail leaving its back. The animator sits on `rotator`.
Look BuildLook(engine::Transform& rotator);

}  // namespace content::climber

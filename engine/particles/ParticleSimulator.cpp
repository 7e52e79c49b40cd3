#include "engine/particles/ParticleSimulator.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleSimulator::Add(ParticleSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulator::Remove(ParticleSystem& system) { std::erase(systems_, &system); }

ParticleSimulator::OwedRoom ParticleSimulator::Lend() {
  if (spare_.empty()) return {};
  OwedRoom room = std::move(spare_.back());
  spare_.pop_back();
  return room;
}

void ParticleSimulator::GiveBack(OwedRoom&& room) {
  if (room.seconds.capacity() == 0 && room.movesFrom.capacity() == 0) return;
  room.seconds.clear();
  room.gravity.clear();
  room.poses.clear();
  room.movesFrom.clear();
  spare_.push_back(std::move(room));
}

void ParticleSimulator::OnAnimate(float deltaTime, float) {
  // Simulation calls no game code, so the list cannot change while it runs. The physics gravity is
  // asked for once a frame, when a system first needs it.
  FrameGravity gravity;
  for (ParticleSystem* s : systems_) s->Pass(deltaTime, gravity);
}

}  // namespace engine

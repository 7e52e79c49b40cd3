/*
 * Turns the state of the engine after a frame into one line of JSON. Everything is looked up
 * afresh on each call, so a change of scene or climber between frames needs no notice, and the
 * open stream is the only state kept from one line to the next.
 */
#include "app/FrameTrace.h"

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/FindObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Interpolation.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"

namespace app {

namespace {

using Varko::Player::PlayerHook;

const char* HookWord(PlayerHook::HookState state) {
  switch (state) {
    case PlayerHook::HookState::Untargeted: return "untargeted";
    case PlayerHook::HookState::Approaching: return "approaching";
    case PlayerHook::HookState::Held: return "held";
  }
  return "untargeted";
}

nlohmann::ordered_json Triple(engine::Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

bool FrameTrace::Open(const std::string& path) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  return out_.is_open();
}

void FrameTrace::Write() {
  // With no trace file open this does nothing, so a runner can call it after every frame without
  // asking first.
  if (!out_.is_open()) return;
  nlohmann::ordered_json line;
  line["t"] = engine::Time::UnscaledNow();
  line["dt"] = engine::Time::UnscaledDeltaTime();
  line["frame"] = engine::Time::FrameCount();
  line["scene"] = engine::SceneManager::GetActiveScene().Name();
  auto* climber = engine::FindObjectOfType<Varko::Player::PlayerCore>();
  const engine::Camera* camera = engine::Camera::Main();
  if (climber && camera && climber->ownRigidbody) {
    // Positions are the drawn ones, but the velocity is the rigidbody's own, so the difference
    // between two lines' positions need not equal velocity times `dt`.
    const engine::Vector3 world = engine::Interpolation::DrawnPosition(climber->transform());
    const engine::Vector3 screen = camera->WorldToDrawnScreenPoint(world);
    const engine::Vector3 velocity = climber->ownRigidbody->Velocity();
    line["world"] = Triple(world);
    line["screen"] = {screen.x, screen.y};
    line["width"] = engine::Screen::Width();
    line["speed"] = velocity.Magnitude();
    line["velocity"] = Triple(velocity);
    line["camera"] = Triple(engine::Interpolation::DrawnPosition(camera->transform()));
    // A climber without a hook reads the same as one whose hook has no target.
    line["hook"] = climber->hook ? HookWord(climber->hook->ownState) : "untargeted";
    line["climbing"] = climber->IsClimbing();
    line["energy"] = climber->Energy();
  }
  out_ << line.dump() << '\n';
}

}  // namespace app

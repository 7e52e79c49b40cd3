/*
 * Keeps the version component in one class-level slot and forwards each step to it; until the
 * first Create the slot is empty and the other steps do nothing.
 */
#include "game/core/BaseLoaderComponents.h"

#include "game/services/MUpdateGame.h"

namespace TAK::Main::Core {

std::unique_ptr<::TAK::UpdateGame::MUpdateGame> BaseLoaderComponents::updateGame_;

// The new component is constructed before the old one is destroyed.
void BaseLoaderComponents::Create() { updateGame_ = std::make_unique<::TAK::UpdateGame::MUpdateGame>(); }

void BaseLoaderComponents::Init() {
  if (updateGame_) updateGame_->Init();
}

void BaseLoaderComponents::Start() {
  if (updateGame_) updateGame_->Start();
}

void BaseLoaderComponents::PrepareClear() {
  if (updateGame_) updateGame_->PrepareClear();
}

void BaseLoaderComponents::Clear() {
  // The component stays in the slot, cleared, until the next Create.
  if (updateGame_) updateGame_->Clear();
}

}  // namespace TAK::Main::Core

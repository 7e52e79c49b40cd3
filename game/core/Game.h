#pragma once

#include <memory>

#include "game/core/BaseLoaderComponents.h"

namespace Player {
class IPlayer;
class MPlayer;
}  // namespace Player

namespace TAK {

// The game's own state components on top of the framework's. The components are reached through
// the class-level members, not through a Game object. Made and driven by the hub; defined with
// the rest of the composition in game/bootstrap/Bootstrap.cpp.
class Game : public Main::Core::BaseLoaderComponents {
 public:
  Game();
  ~Game() override;

  // The player's progress; nullptr before the first component loading.
  static ::Player::IPlayer* Player();

  void TryColdStart() override;
  void Create() override;
  void Init() override;
  void Start() override;
  void PrepareClear() override;
  void Clear() override;

 private:
  static std::unique_ptr<::Player::MPlayer> _instancePlayer;
};

}  // namespace TAK

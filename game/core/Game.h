#pragma once

#include <memory>

#include "game/core/BaseLoaderComponents.h"

namespace Player {
class IPlayer;
class MPlayer;
class IWardrobe;
class MWardrobe;
class MBestResults;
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
  // The looks owned and worn and the chests opened; nullptr before the first component loading.
  static ::Player::IWardrobe* Wardrobe();
  // Each level scene's best win; nullptr before the first component loading.
  static ::Player::MBestResults* BestResults();

  void TryColdStart() override;
  void Create() override;
  void Init() override;
  void Start() override;
  void PrepareClear() override;
  void Clear() override;

 private:
  static std::unique_ptr<::Player::MPlayer> _instancePlayer;
  static std::unique_ptr<::Player::MWardrobe> _instanceWardrobe;
  static std::unique_ptr<::Player::MBestResults> _instanceBest;
};

}  // namespace TAK

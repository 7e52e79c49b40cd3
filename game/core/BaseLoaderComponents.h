#pragma once

#include <memory>

namespace TAK::UpdateGame {
class MUpdateGame;
}

namespace TAK::Main::Core {

// The framework's set of state components that every game has; Game adds the game's own. The hub
// makes a new set on every (re)start and drives it through these steps, in this order:
// TryColdStart when the start is announced; Create, Init and Start when the components load;
// PrepareClear and Clear on restart.
class BaseLoaderComponents {
 public:
  virtual ~BaseLoaderComponents() = default;

  // The version gate; nullptr before the first component loading. A restart's Create replaces it.
  static ::TAK::UpdateGame::MUpdateGame* UpdateGame() { return updateGame_.get(); }

  virtual void TryColdStart() {}
  // A new version component.
  virtual void Create();
  // It loads its record.
  virtual void Init();
  // It takes the network client's version and listens for the server's.
  virtual void Start();
  // It leaves the hub's save event and the network client.
  virtual void PrepareClear();
  virtual void Clear();

 private:
  static std::unique_ptr<::TAK::UpdateGame::MUpdateGame> updateGame_;
};

}  // namespace TAK::Main::Core

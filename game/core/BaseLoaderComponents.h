#pragma once

namespace TAK::Main::Core {

// The framework's set of state components that every game has; Game adds the game's own. The hub
// makes a new set on every (re)start and drives it through these steps, in this order:
// TryColdStart when the start is announced; Create, Init and Start when the components load;
// PrepareClear and Clear on restart.
class BaseLoaderComponents {
 public:
  virtual ~BaseLoaderComponents() = default;
  virtual void TryColdStart() {}
  virtual void Create() {}
  virtual void Init() {}
  virtual void Start() {}
  virtual void PrepareClear() {}
  virtual void Clear() {}
};

}  // namespace TAK::Main::Core

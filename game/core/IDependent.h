#pragma once

namespace TAK::Main::Save {

// What the hub calls, in this order, on every registered component when the game restarts.
class IDependent {
 public:
  virtual ~IDependent() = default;
  virtual void PrepareClear() = 0;
  virtual void Clear() = 0;
};

}  // namespace TAK::Main::Save

#pragma once

namespace TAK::Common {

// Base of the game's settings assets (data read from content, never a scene object).
class TAKScriptableObject {
 public:
  virtual ~TAKScriptableObject() = default;

 protected:
  TAKScriptableObject() = default;
  TAKScriptableObject(const TAKScriptableObject&) = default;
  TAKScriptableObject& operator=(const TAKScriptableObject&) = default;
};

}  // namespace TAK::Common

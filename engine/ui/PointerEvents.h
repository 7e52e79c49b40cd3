#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// What the UI event system knows about a pointer press.
struct PointerEventData {
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 pressPosition;  // where the press began
  GameObject* pointerPress = nullptr;  // the object that took the press
};

// Components implement these to receive pointer events. The event system sends an event to the
// first active, enabled handler found from the top-most graphic under the pointer up its parents.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A click is a press and a release on the same handler.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace engine

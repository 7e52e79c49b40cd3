#include "engine/input/Input.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/Guard.h"
#include "engine/core/ResetList.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

struct PendingClick {
  std::string path;
  std::optional<float> deadline;  // set when the click reaches the front of the queue
};

struct InputState {
  bool down = false;
  bool up = false;
  bool held = false;
  bool claimed = false;  // by the UI, from its press to its release
  Vector2 position;
  std::set<KeyCode> keysDown;
  std::set<KeyCode> keysHeld;
  Vector3 acceleration{0.0f, -1.0f, 0.0f};
  bool multiTouch = true;
  int touches = 0;  // fingers reported by a touch screen
  std::vector<PendingClick> clicks;
  Input::ClickResolver resolver;
};

InputState& S() { return KeptUntilReset<InputState>(); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down && !S().claimed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up && !S().claimed; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held && !S().claimed; }
void Input::ClaimPointer() {
  if (S().held || S().down) S().claimed = true;
}
bool Input::GetRawPointerDown() { return S().down; }
bool Input::GetRawPointerUp() { return S().up; }
Vector3 Input::MousePosition() { return {S().position.x, S().position.y, 0.0f}; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().keysHeld.count(key) > 0; }
// The fingers on a touch screen; a held mouse button or space bar counts as one.
int Input::TouchCount() { return std::max(S().touches, S().held || S().down ? 1 : 0); }
Vector3 Input::Acceleration() { return S().acceleration; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
void Input::SetClickResolver(ClickResolver resolver) { S().resolver = std::move(resolver); }

void Input::BeginFrame(const std::vector<InputEvent>& events, float unscaledNow,
                       std::vector<bool>& focusChanges, bool& quit, std::string& failure) {
  InputState& s = S();
  if (!s.held) s.claimed = false;  // the claimed press was released last frame
  s.down = false;
  s.up = false;
  s.keysDown.clear();
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        s.position = e.position;
        if (!s.held) {
          s.down = true;
          s.claimed = false;
        }
        s.held = true;
        break;
      case InputEvent::Kind::PointerUp:
        s.position = e.position;
        if (s.held) s.up = true;
        s.held = false;
        break;
      case InputEvent::Kind::PointerMove: s.position = e.position; break;
      case InputEvent::Kind::KeyDown:
        if (!s.keysHeld.count(e.key)) s.keysDown.insert(e.key);
        s.keysHeld.insert(e.key);
        break;
      case InputEvent::Kind::KeyUp: s.keysHeld.erase(e.key); break;
      case InputEvent::Kind::FocusLost: focusChanges.push_back(false); break;
      case InputEvent::Kind::FocusGained: focusChanges.push_back(true); break;
      case InputEvent::Kind::Quit: quit = true; break;
      case InputEvent::Kind::Click: s.clicks.push_back({e.path, std::nullopt}); break;
      case InputEvent::Kind::Acceleration: s.acceleration = e.acceleration; break;
      case InputEvent::Kind::Touches: s.touches = e.touches; break;
    }
  }
  // Script clicks wait for their button; one click is tried per frame, in order.
  if (!s.clicks.empty()) {
    PendingClick& first = s.clicks.front();
    if (!first.deadline) first.deadline = unscaledNow + ClickTimeout;
    // The resolver presses the button, so its handlers (game code) run inside: one that throws is
    // logged and the click counts as done, as a pointer click would.
    bool clicked = false;
    if (s.resolver) {
      bool threw = true;
      Guarded([&] {
        clicked = s.resolver(first.path);
        threw = false;
      });
      clicked = clicked || threw;
    }
    if (clicked) {
      s.clicks.erase(s.clicks.begin());
    } else if (unscaledNow >= *first.deadline) {
      failure = "click " + EchoOf(first.path) + ": no button with that path that a player could press (active, " +
                "interactable, not scaled to nothing, on top at its centre) within " +
                std::to_string(static_cast<int>(ClickTimeout)) + " s";
      s.clicks.erase(s.clicks.begin());
    }
  }
}

}  // namespace engine

// The page's devices as engine input: the canvas's mouse and touches, the page's keys, its focus
// and size. The browser calls the handlers between frames on the page's thread; they only queue
// what happened, and Poll turns it into input events in order. Touches and the keys the game uses
// are kept from the page (no scrolling, no zoom, no mouse events made up from touches).

#include "engine/window/WindowInputSource.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// What a handler saw, kept raw until Poll. Only the fields its kind needs are filled: a position
// for mouse and finger kinds, `finger` for touches, `key` for keys.
struct PageEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, FingerDown, FingerUp, FingerMove, KeyDown, KeyUp, Focus, Blur, Resize };
  Kind kind;
  float x = 0, y = 0;  // CSS pixels from the canvas's top-left
  int64_t finger = 0;
  KeyCode key = KeyCode::None;
};

// One window at a time, so one queue.
std::vector<PageEvent>& Queue() {
  static std::vector<PageEvent> queue;
  return queue;
}

// Takes the browser's `code`, which names a key's place on the keyboard and not the character it
// types, so the layout makes no difference. "KeyC" becomes A + 2 and "Digit7" becomes Alpha0 + 7,
// which relies on KeyCode keeping letters, digits and function keys contiguous and in order.
KeyCode ToKeyCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
  // "F1" to "F12" pass. atoi gives 0 for other two- or three-character names without a number
  // after the F, and "F13" gives 13; both miss the range and end as None.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    const int n = std::atoi(std::string(code.substr(1)).c_str());
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  if (code == "Escape" || code == "BrowserBack") return KeyCode::Escape;
  if (code == "Space") return KeyCode::Space;
  if (code == "Enter") return KeyCode::Return;
  if (code == "Backspace") return KeyCode::Backspace;
  if (code == "Tab") return KeyCode::Tab;
  if (code == "Backquote") return KeyCode::BackQuote;
  if (code == "ArrowUp") return KeyCode::UpArrow;
  if (code == "ArrowDown") return KeyCode::DownArrow;
  if (code == "ArrowLeft") return KeyCode::LeftArrow;
  if (code == "ArrowRight") return KeyCode::RightArrow;
  return KeyCode::None;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  PageEvent p{PageEvent::Kind::MouseMove};
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // Button 0 is the left one. The others are not queued, and EM_FALSE leaves them to the page.
    if (e->button != 0) return EM_FALSE;
    p.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PageEvent::Kind::MouseDown : PageEvent::Kind::MouseUp;
  }
  p.x = static_cast<float>(e->targetX);
  p.y = static_cast<float>(e->targetY);
  Queue().push_back(p);
  return EM_TRUE;
}

// The browser lists all fingers on each touch event, so with two down and one moving, numTouches
// is 2 but only the changed one is queued. A cancelled touch counts as lifted; otherwise Poll
// would keep that finger in its list and the pointer held.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    PageEvent p{PageEvent::Kind::FingerMove};
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) p.kind = PageEvent::Kind::FingerDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) p.kind = PageEvent::Kind::FingerUp;
    p.finger = t.identifier;
    p.x = static_cast<float>(t.targetX);
    p.y = static_cast<float>(t.targetY);
    Queue().push_back(p);
  }
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const KeyCode key = ToKeyCode(e->code);
  if (key == KeyCode::None) return EM_FALSE;  // the browser's own keys stay the browser's
  // EM_TRUE still keeps the repeat from the page, so a held space bar does not scroll it, but the
  // game sees a single press.
  if (e->repeat) return EM_TRUE;
  PageEvent p{type == EMSCRIPTEN_EVENT_KEYDOWN ? PageEvent::Kind::KeyDown : PageEvent::Kind::KeyUp};
  p.key = key;
  Queue().push_back(p);
  return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  Queue().push_back({type == EMSCRIPTEN_EVENT_FOCUS ? PageEvent::Kind::Focus : PageEvent::Kind::Blur});
  return EM_FALSE;
}

// Hiding the page counts as losing focus. It can come together with a blur from OnFocus; both are
// queued, and Poll passes on each.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Queue().push_back({e->hidden ? PageEvent::Kind::Blur : PageEvent::Kind::Focus});
  return EM_FALSE;
}

// Only queued, so Poll changes the size in its turn and pointer events queued after it are scaled
// by the new drawable size.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  Queue().push_back({PageEvent::Kind::Resize});
  return EM_FALSE;
}

// Registers the handlers once for the whole process; they stay registered. They need no user data
// because they write to the shared queue, which whichever source polls next will empty. Nothing is
// collected before the first Poll.
void Listen() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  const char* canvas = "#canvas";
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
  // Listens on the document, so a button pressed on the canvas and released outside it still ends
  // the hold. Releases whose press was elsewhere arrive too, and Poll drops them because
  // mouseHeld_ is already false.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
  // Keys are taken from the browser window, so the canvas needs no keyboard focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
}

}  // namespace

// Replays the queued page events in order through the same held state and Hold as a desktop
// window's input: mouse button, space bar and first finger share one pointer.
void WindowInputSource::Poll(float, std::vector<InputEvent>& out) {
  Listen();
  std::vector<PageEvent> events;
  // Swapping empties the queue before the loop, so an event queued meanwhile waits for the next
  // Poll and cannot disturb this iteration.
  events.swap(Queue());
  for (const PageEvent& p : events) {
    InputEvent e;
    switch (p.kind) {
      case PageEvent::Kind::Resize: window_.UpdateSize(); break;
      case PageEvent::Kind::Focus:
      case PageEvent::Kind::Blur:
        e.kind = p.kind == PageEvent::Kind::Focus ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
        out.push_back(e);
        break;
      case PageEvent::Kind::MouseMove:
        last_ = FromWindow(p.x, p.y);
        e.kind = InputEvent::Kind::PointerMove;
        e.position = last_;
        out.push_back(e);
        break;
      case PageEvent::Kind::MouseDown:
      case PageEvent::Kind::MouseUp: {
        const bool down = p.kind == PageEvent::Kind::MouseDown;
        // Lets through only real changes, so each press adds one holder and its release takes that
        // same one away.
        if (down == mouseHeld_) break;
        mouseHeld_ = down;
        last_ = FromWindow(p.x, p.y);
        Hold(down, last_, out);
        break;
      }
      case PageEvent::Kind::FingerDown:
      case PageEvent::Kind::FingerUp: {
        const bool down = p.kind == PageEvent::Kind::FingerDown;
        if (down) fingers_.push_back(p.finger);
        else std::erase(fingers_, p.finger);
        e.kind = InputEvent::Kind::Touches;
        e.touches = static_cast<int>(fingers_.size());
        out.push_back(e);
        // Touches come in CSS pixels like the mouse, so both share FromWindow. On a 360 by 640
        // canvas drawn at 720 by 1280, the point (90, 160) becomes (180, 1280 - 320) = (180, 960).
        const Vector2 at = FromWindow(p.x, p.y);
        // The pointer follows one finger until that finger lifts. Others change only the touch
        // count, and one already down does not take over afterwards.
        if (down && primaryFinger_ < 0) {
          primaryFinger_ = p.finger;
          last_ = at;
          Hold(true, at, out);
        } else if (!down && p.finger == primaryFinger_) {
          primaryFinger_ = -1;
          last_ = at;
          Hold(false, at, out);
        }
        break;
      }
      case PageEvent::Kind::FingerMove:
        if (p.finger != primaryFinger_) break;
        last_ = FromWindow(p.x, p.y);
        e.kind = InputEvent::Kind::PointerMove;
        e.position = last_;
        out.push_back(e);
        break;
      case PageEvent::Kind::KeyDown:
      case PageEvent::Kind::KeyUp: {
        const bool down = p.kind == PageEvent::Kind::KeyDown;
        if (p.key == KeyCode::F11 && down) window_.ToggleFullscreen();
        // The space bar presses at the last pointer position, and its key event follows the
        // pointer event.
        if (p.key == KeyCode::Space && down != spaceHeld_) {
          spaceHeld_ = down;
          Hold(down, last_, out);
        }
        // No check for None is needed: OnKey queues only keys it could name.
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = p.key;
        out.push_back(e);
        break;
      }
    }
  }
}

}  // namespace engine

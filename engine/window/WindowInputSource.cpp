/*
 * Drains SDL's event queue and turns it into the engine's input events, in the order SDL delivers
 * them. Mouse button, space bar and first finger each keep their own held state and report only
 * real changes to Hold, which merges them into one pointer. `last_` carries the latest pointer
 * position from one event to the next, so that a space press has a place to land. Resizes and F11
 * act on the window directly, and a resize adds no input event.
 */
#include "engine/window/WindowInputSource.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// The three ranges count up from the first key of each, so KeyCode must keep its letters, digits
// and function keys contiguous and in order: SDLK_c is SDLK_a + 2 and becomes A + 2. Other keys
// give None, which Poll drops.
KeyCode ToKeyCode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the back key where there is one
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// A finger's place, given as fractions of the window from the top-left, in drawable pixels.
Vector2 FromTouch(const SDL_TouchFingerEvent& f) {
  // Fractions need no density scaling, only the flip to a bottom-left origin: on a 960-pixel-high
  // screen f.y = 0.25 gives 0.75 * 960 = 720.
  return {f.x * Screen::Width(), (1.0f - f.y) * Screen::Height()};
}

}  // namespace

void WindowInputSource::Poll(float, std::vector<InputEvent>& out) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.kind = InputEvent::Kind::Quit;
        out.push_back(e);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.kind = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? InputEvent::Kind::FocusGained
                                                                   : InputEvent::Kind::FocusLost;
          out.push_back(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_.UpdateSize();
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        last_ = FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        e.kind = InputEvent::Kind::PointerMove;
        e.position = last_;
        out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        // A second press or a release without a press would unbalance the count in Hold, for
        // instance ending a hold that a finger still keeps.
        if (down == mouseHeld_) break;
        mouseHeld_ = down;
        last_ = FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        Hold(down, last_, out);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        const int64_t id = ev.tfinger.fingerId;
        const bool down = ev.type == SDL_FINGERDOWN;
        if (down) fingers_.push_back(id);
        else std::erase(fingers_, id);
        // The new finger count goes out for every finger, ahead of any pointer event the same
        // touch causes.
        e.kind = InputEvent::Kind::Touches;
        e.touches = static_cast<int>(fingers_.size());
        out.push_back(e);
        const Vector2 at = FromTouch(ev.tfinger);
        // Only a finger that lands while there is no primary one takes the pointer. If the first
        // of two lifts, the pointer is released and the second does not inherit it; the next
        // finger to land does.
        if (down && primaryFinger_ < 0) {
          primaryFinger_ = id;
          last_ = at;
          Hold(true, at, out);
        } else if (!down && id == primaryFinger_) {
          primaryFinger_ = -1;
          last_ = at;
          Hold(false, at, out);
        }
        break;
      }
      case SDL_FINGERMOTION:
        if (ev.tfinger.fingerId != primaryFinger_) break;
        last_ = FromTouch(ev.tfinger);
        e.kind = InputEvent::Kind::PointerMove;
        e.position = last_;
        out.push_back(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = ev.type == SDL_KEYDOWN;
        // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
        if (down && ev.key.repeat) break;
        const KeyCode key = ToKeyCode(ev.key.keysym.sym);
        if (key == KeyCode::F11 && down) window_.ToggleFullscreen();
        // Space presses the pointer at its last known place, and still goes on below as an
        // ordinary key event after the pointer event.
        if (key == KeyCode::Space && down != spaceHeld_) {
          spaceHeld_ = down;
          Hold(down, last_, out);
        }
        if (key == KeyCode::None) break;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        out.push_back(e);
        break;
      }
      default: break;
    }
  }
}

}  // namespace engine

/*
 * Opens the one SDL window with its OpenGL ES 3.0 context and keeps Screen in step with its
 * drawable size. Open starts SDL's video and events, turns away drivers that show nothing unless
 * they were asked for, then makes window and context and records the result in `current`; a
 * failure on the way fills `error` and returns null. UpdateSize carries the size to Screen on
 * opening, on a fullscreen switch and when the input source sees a resize. The destructor clears
 * `current`, so another window can be opened afterwards.
 */
#include "engine/window/Window.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/render/Gl.h"

#include "engine/core/Screen.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
};

namespace {
// Borrowed: the unique_ptr that Open returns owns the window, and the destructor resets this.
Window* current = nullptr;
}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (current) {
    error = "a window is already open";
    return nullptr;
  }
  // Touches are read as touches; the mouse stays a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button reaches the game (as Escape) instead of closing it; the desktop ignores it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL falls back to drivers that draw nowhere; unless asked for by name, that is no display.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER unset, a driver of "dummy" is refused; with it set to "dummy" the names
  // match and opening goes on.
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "cannot open a window: there is no display (DISPLAY and WAYLAND_DISPLAY name none that can be reached)";
    return nullptr;
  }
  // The returns above come before this work begins. Each failure below calls beforeEventsStop
  // ahead of SDL_QuitSubSystem, so the work ends while SDL still runs.
  if (options.onEventsReady) options.onEventsReady();
  // SDL picks the window's pixel format from these, so they must be set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (options.beforeEventsStop) options.beforeEventsStop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(w->impl_->window);
    if (options.beforeEventsStop) options.beforeEventsStop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  current = w.get();
  w->UpdateSize();
  return w;
}

Window* Window::Current() { return current; }

Window::~Window() {
  if (current == this) current = nullptr;
  if (!impl_) return;
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  // Stops every SDL subsystem, not just the two Open started, so other users of SDL must be done
  // by now.
  SDL_Quit();
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

void Window::Clear(float r, float g, float b) {
  glViewport(0, 0, DrawableWidth(), DrawableHeight());
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::ToggleFullscreen() {
  impl_->fullscreen = !impl_->fullscreen;
  // Desktop fullscreen keeps the display's own mode; 0 goes back to a window. Screen gets the new
  // size at once, without waiting for the resize event.
  SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSize();
}

bool Window::IsFullscreen() const { return impl_->fullscreen; }

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return h;
}

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

void Window::UpdateSize() { Screen::SetSize(DrawableWidth(), DrawableHeight()); }

}  // namespace engine

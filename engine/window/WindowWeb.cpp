// The page's canvas with a WebGL2 context (OpenGL ES 3.0's twin). The page lays the canvas out
// (the whole screen of a phone held upright, a 9:16 frame on wider screens); the window draws at
// its laid-out size in device pixels. The browser shows each frame when the frame callback
// returns, so presenting is nothing here.

#include "engine/window/Window.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Gl.h"

namespace engine {

struct Window::Impl {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  bool fullscreen = false;
};

namespace {
Window* current = nullptr;
constexpr const char* kCanvas = "#canvas";

// More device pixels than this per CSS pixel would only cost frames on a phone.
constexpr double kMostPixelRatio = 2.0;

double CssWidth() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  return w;
}

double CssHeight() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  return h;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (current) {
    error = "a window is already open";
    return nullptr;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.antialias = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "cannot make a WebGL2 context on the page's canvas";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->context = context;
  (void)options;  // the page sizes the canvas
  current = w.get();
  w->UpdateSize();
  return w;
}

Window* Window::Current() { return current; }

Window::~Window() {
  if (current == this) current = nullptr;
  if (impl_ && impl_->context > 0) emscripten_webgl_destroy_context(impl_->context);
}

void Window::Present() {}

void Window::Clear(float r, float g, float b) {
  glViewport(0, 0, DrawableWidth(), DrawableHeight());
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::ToggleFullscreen() {
  impl_->fullscreen = !impl_->fullscreen;
  if (impl_->fullscreen) {
    // Granted only inside a key or touch handler; the browser defers it to the next one.
    emscripten_request_fullscreen(kCanvas, 1);
  } else {
    emscripten_exit_fullscreen();
  }
}

bool Window::IsFullscreen() const { return impl_->fullscreen; }

int Window::Width() const { return static_cast<int>(std::lround(CssWidth())); }
int Window::Height() const { return static_cast<int>(std::lround(CssHeight())); }

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return h;
}

void Window::UpdateSize() {
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelRatio);
  const int w = std::max(1, static_cast<int>(std::lround(CssWidth() * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(CssHeight() * ratio)));
  if (w != DrawableWidth() || h != DrawableHeight()) emscripten_set_canvas_element_size(kCanvas, w, h);
  Screen::SetSize(w, h);
}

}  // namespace engine

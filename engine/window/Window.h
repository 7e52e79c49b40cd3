#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The game's window with its OpenGL ES 3.0 context (SDL2). One at a time; the screen size follows
// its drawable size.
class Window {
 public:
  struct Options {
    int width = 540;  // portrait, like a phone
    int height = 960;
    std::string title = "Skyswing";
    bool vsync = true;
    // Called once SDL's event system is up, before the window and its GL context are made (most
    // of the opening): work that needs SDL but not the window can begin there on another thread.
    std::function<void()> onEventsReady;
    // When the window then cannot be made, called before SDL stops again: that work ends here.
    std::function<void()> beforeEventsStop;
  };

  // The open window, or nullptr and the reason (no display, no GL ES 3.0 context, ...).
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  // The open window, if any.
  static Window* Current();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Present();
  // Fills the whole drawable with one colour (the benchmarks' empty frame).
  void Clear(float r, float g, float b);
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // The window's size in screen coordinates and its drawable size in pixels (they differ on
  // high-density displays).
  int Width() const;
  int Height() const;
  int DrawableWidth() const;
  int DrawableHeight() const;
  // Reads the size again after a resize and passes it to Screen.
  void UpdateSize();

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

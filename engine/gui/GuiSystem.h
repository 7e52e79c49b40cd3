#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector2.h"

struct ImGuiContext;
struct ImFont;

namespace engine {

// Runs the immediate-mode pass in a Dear ImGui frame: BeginGui starts the frame from the engine's
// input (pointer position and primary button) and screen size, every behaviour's OnGUI adds to
// it, EndGui finishes it and draws it into the window when there is one. Made by the first GUI
// call; headless it runs the same frames without drawing.
class GuiSystem : public EngineSystem {
 public:
  GuiSystem();
  ~GuiSystem() override;
  int Order() const override { return 200; }  // drawn after the rest of the frame
  void BeginGui() override;
  void EndGui() override;

  // Whether GUI calls may draw now: inside the pass (the first call starts it when the system was
  // just made).
  static bool Ready();
  ImFont* Font() const { return font_; }
  float BaseFontSize() const;

  // Per-widget memory of what the facade last handed back (window places, scroll positions).
  std::unordered_map<std::string, Vector2>& Memory() { return memory_; }

 private:
  void StartFrame();

  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  bool inFrame_ = false;
  bool backend_ = false;  // drawing into the window
  std::unordered_map<std::string, Vector2> memory_;
};

}  // namespace engine

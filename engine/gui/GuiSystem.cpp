#include "engine/gui/GuiSystem.h"

#include <algorithm>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kBakeSize = 32.0f;
constexpr float kSkinSize = 18.0f;

}  // namespace

GuiSystem::GuiSystem() {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is written next to the game
  io.LogFilename = nullptr;
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  io.FontGlobalScale = kSkinSize / kBakeSize;
  if (auto path = Resources::FindFile("fonts/Comfortaa-Bold.ttf")) {
    font_ = io.Fonts->AddFontFromFileTTF(path->c_str(), kBakeSize);
  }
  if (!font_) {
    ImFontConfig config;
    config.SizePixels = kBakeSize;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  io.Fonts->Build();
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 6.0f;
  style.FrameRounding = 4.0f;
}

GuiSystem::~GuiSystem() {
  ImGui::SetCurrentContext(context_);
  if (inFrame_) ImGui::EndFrame();
  if (backend_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

float GuiSystem::BaseFontSize() const { return kSkinSize; }

bool GuiSystem::Ready() {
  GuiSystem* gui = Runtime::TryGetSystem<GuiSystem>();
  if (!gui) {
    // The first GUI call of the run: the pass of this frame began without us.
    gui = &Runtime::GetSystem<GuiSystem>();
    gui->StartFrame();
  }
  ImGui::SetCurrentContext(gui->context_);
  return gui->inFrame_;
}

void GuiSystem::StartFrame() {
  ImGui::SetCurrentContext(context_);
  if (!backend_) {
    const Renderer* renderer = Runtime::TryGetSystem<Renderer>();
    if (renderer && renderer->Ready()) backend_ = ImGui_ImplOpenGL3_Init("#version 300 es");
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  const Vector3 mouse = Input::MousePosition();
  io.MousePos = ImVec2(mouse.x, static_cast<float>(Screen::Height()) - mouse.y);
  // A press and release within one frame still shows as a press for this frame.
  io.MouseDown[0] = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
  if (backend_) ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  inFrame_ = true;
}

void GuiSystem::BeginGui() {
  if (!inFrame_) StartFrame();
}

void GuiSystem::EndGui() {
  if (!inFrame_) return;
  ImGui::SetCurrentContext(context_);
  ImGui::Render();
  inFrame_ = false;
  // Nothing drawn, nothing to hand to GL: the backend would still read back a dozen GL states,
  // each a wait on the GPU in a browser.
  if (backend_ && ImGui::GetDrawData()->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine

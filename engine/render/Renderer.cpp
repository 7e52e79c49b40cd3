/*
 * Sets up the sky, mesh and UI passes once, then runs them in a fixed order each frame, adding up
 * their draw calls. The passes share one view, taken from the main camera at the current screen
 * size. If setup fails, ready_ stays false and OnDraw does nothing.
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraView.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkyPass.h"
#include "engine/render/UiPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Window.h"

namespace engine {

Renderer::Renderer() {
  if (!Window::Current()) {
    Debug::LogError("Renderer: there is no window to draw into");
    return;
  }
  sky_ = std::make_unique<SkyPass>();
  meshes_ = std::make_unique<MeshPass>();
  ui_ = std::make_unique<UiPass>();
  std::string error;
  // Stops at the first pass that fails, so error holds that pass's message.
  if (!sky_->Init(error) || !meshes_->Init(error) || !ui_->Init(error)) {
    Debug::LogError("Renderer: " + error);
    return;
  }
  gl::ReleaseCompiler();  // every program the first frame needs is built
  ready_ = true;
}

// Defined here, where the pass types are complete, as unique_ptr needs to delete them.
Renderer::~Renderer() = default;

void Renderer::SetDrawsSkipped(bool skipped) { gl::SetDrawsSkipped(skipped); }

void Renderer::OnDraw() {
  if (!ready_) return;
  RenderWorld& world = Runtime::GetSystem<RenderWorld>();
  const ViewState view = MainCameraView(Screen::Width(), Screen::Height());
  glViewport(0, 0, view.width, view.height);
  // glClear leaves the depth buffer alone while depth writes are off.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawCalls_ = 0;
  drawCalls_ += meshes_->DrawOpaque(view, world);
  // Needs the opaque pass first: its covered tiles and depth decide where sky is drawn.
  sky_->Draw(view, world, meshes_->Covered());
  ++drawCalls_;
  drawCalls_ += meshes_->DrawBlended(view, world);
  QueueParticles(view, *ui_, particles_);
  drawCalls_ += ui_->DrawBillboards(view);
  canvases_.clear();
  if (auto* es = Runtime::TryGetSystem<EventSystem>()) es->Canvases(canvases_);
  drawCalls_ += ui_->DrawWorld(view, canvases_);
  drawCalls_ += ui_->DrawOverlay(view, canvases_);
}

}  // namespace engine

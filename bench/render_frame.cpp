/*
 * Times the drawing of whole frames into one shared window. Each scene benchmark hands a builder
 * to MeasureSceneFrames, which resets the runtime, builds the scene, runs one frame off the clock
 * and then times the rest. The builders stack up: the long course starts from a level without
 * meshes, and a level ends with the HUD and the readout, so both scenes carry the same interface.
 * The window outlives the runtime resets, and when it cannot be opened the benchmarks are skipped.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"

// Drawing at the game's 540x960 under a virtual display (run it with xvfb-run -a): a frame of a
// level-sized scene (2,000 meshes) with a full HUD, and a long course of 10,000 meshes of which
// the camera sees a few dozen, beside an empty clear-and-swap frame, in the same run so they can
// be compared.

using namespace engine;

namespace {

// The static is initialised on the first call only, so the benchmarks share one window and a
// failed open is not tried again. A caller that gets null has already been marked as skipped and
// must return before it touches the window.
Window* OpenWindow(benchmark::State& state) {
  static std::unique_ptr<Window> window = [] {
    std::string error;
    Window::Options options;
    // With vsync on, Present could wait for the display's refresh, and the times would show that
    // wait instead of the drawing.
    options.vsync = false;
    return Window::Open(options, error);
  }();
  if (!window) state.SkipWithError("no display: run under xvfb-run -a");
  return window.get();
}

std::string Numbered(std::string prefix, int i) {
  prefix += std::to_string(i);
  return prefix;
}

// The object must have been created with a RectTransform, since the cast is unchecked. Anchors and
// pivot share one point, so the size delta is the plain size and the position is the offset from
// that point of the parent to the same point of the widget: anchor {1, 1} with position {-40, -40}
// puts the top right corner 40 units in from the parent's right and top edges.
RectTransform& Place(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& rt = static_cast<RectTransform&>(o.transform());
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

template <class T>
T* Widget(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = GameObject::Create<RectTransform>(name, &parent);
  Place(*o, anchor, position, size);
  return o->AddComponent<T>();
}

Text* Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, int fontSize) {
  auto* t = Widget<Text>(parent, name, anchor, position, size);
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

// What the level's screen canvas carries: coin counter with icon, key slots, progress bar with
// the level number, tip box, pause button, a result window's buttons, and the frame-rate readout.
void BuildHud() {
  GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  Transform& c = canvasObject->transform();
  auto* coins = Widget<Image>(c, "coinIcon", {1, 1}, {-40, -40}, {110, 110});
  coins->SetShape(Image::Shape::Pill);
  coins->SetColor(Color(1, 0.8f, 0.1f));
  Label(c, "coins", {1, 1}, {-170, -40}, {300, 110}, "12 345", 80);
  // The slots start at x = 40, 160 and 280; at 100 wide that leaves 20 units between them.
  for (int i = 0; i < 3; ++i) {
    Widget<Image>(c, Numbered("keySlot", i), {0, 1}, {40.0f + 120.0f * i, -40}, {100, 100})->SetShape(
        Image::Shape::RoundedRectangle);
  }
  auto* track = Widget<Image>(c, "trackBack", {0.5f, 1}, {0, -200}, {800, 50});
  track->SetColor(Color(0, 0, 0, 0.4f));
  // Created after the track with the same place and size, so as the later sibling it lies on top
  // of it.
  auto* bar = Widget<Image>(c, "trackView", {0.5f, 1}, {0, -200}, {800, 50});
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.6f);
  bar->SetColor(Color(0.3f, 0.9f, 0.3f));
  Label(c, "trackNum", {0.5f, 1}, {0, -260}, {300, 80}, "LEVEL 3", 60);
  auto* tip = Widget<Image>(c, "tipBox", {0.5f, 0}, {0, 300}, {900, 200});
  tip->SetShape(Image::Shape::RoundedRectangle);
  tip->SetCornerRadius(40);
  tip->SetColor(Color(0, 0, 0, 0.5f));
  Label(c, "tip", {0.5f, 0}, {0, 300}, {900, 200}, "HOLD TO SWING", 90);
  for (int i = 0; i < 3; ++i) {
    auto* b = Widget<Image>(c, Numbered("button", i), {0.5f, 0.5f}, {-300.0f + 300.0f * i, 0}, {260, 120});
    b->SetShape(Image::Shape::RoundedRectangle);
    b->SetCornerRadius(30);
    b->SetColor(Color(0.2f, 0.6f, 1.0f));
    b->gameObject().AddComponent<Button>();
    Label(b->transform(), "label", {0.5f, 0.5f}, {0, 0}, {260, 120}, i == 0 ? "CLAIM" : i == 1 ? "x3" : "NEXT", 60);
  }
}

// Text and style are the same in every frame, so the cost stays even and no number formatting is
// timed.
struct FrameRate : Behaviour {
  void OnGUI() override {
    GUIStyle style;
    style.fontSize = 24;
    style.fontStyle = FontStyle::Bold;
    style.alignment = TextAnchor::MiddleCenter;
    style.textColor = Color(1, 0, 0);
    GUI::Label(Rect{95, 0, 80, 40}, "60.00", style);
  }
};

void BuildLevel(int meshes) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({40, 10, 30});
  cam->transform().SetRotation(Quaternion::LookRotation({-1, -0.1f, 0}));
  cam->AddComponent<Camera>()->SetIsMainCamera(true);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quaternion::LookRotation(Vector3{-1, -0.6f, 0.3f}.Normalized()));
  sun->AddComponent<Light>();
  RenderSettings::SetFog(true);
  const std::shared_ptr<const Mesh> shapes[] = {Meshes::Box(), Meshes::Sphere(), Meshes::Cylinder(), Meshes::Torus(0.5f, 0.15f),
                                                Meshes::Capsule(0.3f, 1.2f)};
  // A block of the course in front of the camera: buildings, grab points, pickups.
  for (int i = 0; i < meshes; ++i) {
    GameObject* o = GameObject::Create(Numbered("m", i));
    // Everything follows from i, so each run builds the same scene. For i = 83: kind 3 is the
    // torus, z = 2 * 1.5 = 3, y = 3 * 0.6 - 6 = -4.2 and x = -6 * 2 = -12.
    const int kind = i % 5;
    // The division is done in integers before the cast, so 40 meshes share one z: 2,000 of them
    // make 50 columns from z = 0 to 73.5, with the camera at z = 30.
    const float z = static_cast<float>(i / 40) * 1.5f;
    const float y = static_cast<float>(i % 40) * 0.6f - 6.0f;
    o->transform().SetPosition({static_cast<float>(-(i % 7)) * 2.0f, y, z});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(shapes[kind]);
    Material& m = r->GetMaterial();
    m.color = Color(0.2f + 0.15f * kind, 0.5f, 0.8f - 0.1f * kind);
    if (kind == 0) {
      o->transform().SetLocalScale({1.2f, 2.5f, 1.2f});
      m.pattern = SurfacePattern::Windows;
      m.patternColor = Color(1, 0.9f, 0.5f);
      m.patternScale = {2, 2};
    }
  }
  BuildHud();
  GameObject::Create("fps")->AddComponent<FrameRate>();
}

// A course far longer than the view: columns of buildings, grab points and pickups every 1.5
// units along z, the camera looking at the stretch near z = 30.
void BuildLongCourse(int meshes) {
  // Brings the camera, sun, fog, HUD and readout but no meshes, so a run with the argument 0 is
  // the baseline for the one with 10,000.
  BuildLevel(0);
  const std::shared_ptr<const Mesh> shapes[] = {Meshes::Box(), Meshes::Sphere(), Meshes::Torus(0.5f, 0.15f)};
  for (int i = 0; i < meshes; ++i) {
    GameObject* o = GameObject::Create(Numbered("c", i));
    // Five meshes share each z, so 10,000 of them reach z = 1999 * 1.5 = 2998.5.
    o->transform().SetPosition({static_cast<float>(-(i % 3)) * 2.0f, static_cast<float>(i % 5) * 3.0f - 6.0f,
                                static_cast<float>(i / 5) * 1.5f});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(shapes[i % 3]);
    r->GetMaterial().color = Color(0.3f, 0.5f, 0.8f);
  }
}

// No scene or runtime frame takes part, so this is the floor under the other frame times.
void BM_EmptyClearAndSwap(benchmark::State& state) {
  Window* window = OpenWindow(state);
  if (!window) return;
  for (auto _ : state) {
    window->Clear(0.3f, 0.5f, 0.9f);
    window->Present();
  }
}
// Wall-clock time is what counts here: work or waiting outside this thread would not show in its
// CPU time.
BENCHMARK(BM_EmptyClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of a scene made by `build` (given the benchmark's argument), drawn into the window.
template <class Build>
void MeasureSceneFrames(benchmark::State& state, Build build) {
  Window* window = OpenWindow(state);
  if (!window) return;
  // Objects left by an earlier benchmark would otherwise be drawn along with this scene.
  Runtime::Reset();
  Renderer& renderer = Runtime::GetSystem<Renderer>();
  Runtime::GetSystem<GuiSystem>();
  build(static_cast<int>(state.range(0)));
  // One frame before the clock starts keeps work that is done only on a scene's first frame out of
  // the result.
  Runtime::Frame(1.0f / 60.0f);
  window->Present();
  for (auto _ : state) {
    Runtime::Frame(1.0f / 60.0f);
    window->Present();
  }
  // Read before the Reset below, while the scene that was drawn is still in place.
  state.counters["drawCalls"] = renderer.DrawCalls();
  Runtime::Reset();
}

void BM_LevelFrameWithHud(benchmark::State& state) { MeasureSceneFrames(state, BuildLevel); }
BENCHMARK(BM_LevelFrameWithHud)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LongCourseMostlyOffScreen(benchmark::State& state) { MeasureSceneFrames(state, BuildLongCourse); }
BENCHMARK(BM_LongCourseMostlyOffScreen)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

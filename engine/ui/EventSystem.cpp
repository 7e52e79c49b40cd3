#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/CachedCast.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiVersion.h"

namespace engine {
namespace {

// The first active, enabled component implementing I on the object or up its parents.
template <class I>
Component* FindHandler(GameObject* o) {
  for (; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (!c->IsAlive()) continue;
      if (auto* b = CachedCast<Behaviour>(c.get()); b && !b->IsActiveAndEnabled()) continue;
      if (CachedCast<I>(c.get())) return c.get();
    }
  }
  return nullptr;
}

template <class I>
I* Live(const Ref<Component>& ref) {
  Component* c = ref.Get();
  if (!c) return nullptr;
  if (auto* b = CachedCast<Behaviour>(c); b && !b->IsActiveAndEnabled()) return nullptr;
  return CachedCast<I>(c);
}

using Pending = EventSystem::LaidOutGraphic;

// Lays out an active object and its subtree, top-down so that each rectangle's size is worked out
// once, and gathers its active graphics in drawing order (as Canvas::Graphics() does).
// `parentSize` and `parentRect` describe the parent's RectTransform (nullptr: none).
void LayOut(const GameObject& o, Vector2 parentSize, const Rect* parentRect, float scale, std::vector<Pending>& out) {
  if (!o.ActiveInHierarchy()) return;
  const auto* rt = CachedCast<const RectTransform>(&o.transform());
  Vector2 size;
  Rect rect;
  if (rt) {
    rt->UpdateLayoutWithin(parentRect);
    size = rt->SizeWithin(parentSize);
    rect = rt->RectOfSize(size);
  }
  // The nearest canvas is the first live one on this object (GetComponentInParent's answer).
  for (const auto& c : o.Components()) {
    if (!c->IsAlive()) continue;
    if (const Canvas* canvas = CachedCast<Canvas>(c.get())) {
      scale = canvas->ScaleFactor();
      break;
    }
  }
  if (rt) {
    for (const auto& c : o.Components()) {
      if (!c->IsAlive()) continue;
      if (auto* g = CachedCast<Graphic>(c.get()); g && g->IsActiveAndEnabled()) out.push_back({g, size, scale});
    }
  }
  for (int i = 0; i < o.ChildCount(); ++i) LayOut(*o.Child(i), size, rt ? &rect : nullptr, scale, out);
}

// The same for a root canvas, whose own parent is not walked.
void LayOutCanvas(const Canvas& canvas, std::vector<Pending>& out) {
  const GameObject& o = canvas.gameObject();
  const auto* parent = o.Parent() ? CachedCast<const RectTransform>(&o.Parent()->transform()) : nullptr;
  const Vector2 parentSize = parent ? parent->Size() : Vector2{};
  const Rect parentRect = parent ? parent->RectOfSize(parentSize) : Rect{};
  LayOut(o, parentSize, parent ? &parentRect : nullptr, 1.0f, out);
}

// Squashed flat by its own scale or any parent's (a window scaled to nothing while it opens or
// closes): it covers nothing and cannot be pressed.
bool Flattened(const Transform& t) {
  const Vector3 s = t.LossyScale();
  return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}
bool Flattened(const Graphic& g) { return Flattened(g.transform()); }

bool HitsGraphic(Graphic& g, Vector2 screen) {
  if (Flattened(g)) return false;
  const Vector3 local = g.transform().InverseTransformPoint({screen.x, screen.y, 0.0f});
  return g.rectTransform().GetRect().Contains({local.x, local.y});
}

// A world-space graphic is hit where the main camera's ray through the point crosses its plane.
bool RayHitsGraphic(Graphic& g, const Camera& camera, Vector2 screen) {
  if (Flattened(g)) return false;
  const Transform& t = g.transform();
  const Vector3 a = t.InverseTransformPoint(camera.ScreenToWorldPoint({screen.x, screen.y, 1.0f}));
  const Vector3 b = t.InverseTransformPoint(camera.ScreenToWorldPoint({screen.x, screen.y, 2.0f}));
  if (std::fabs(b.z - a.z) < 1e-9f) return false;
  const float k = -a.z / (b.z - a.z);  // along the ray, in steps of one unit of depth
  if (k < -1.0f) return false;         // the plane is behind the camera
  const Vector3 p = a + (b - a) * k;
  return g.rectTransform().GetRect().Contains({p.x, p.y});
}

// Where a finger would press the button: the centre of its rectangle, in screen pixels; nothing
// when it is not on a canvas or not on the screen.
std::optional<Vector2> ScreenCentre(const Button& button) {
  const auto* rect = CachedCast<const RectTransform>(&button.transform());
  if (!rect) return std::nullopt;
  const Canvas* root = nullptr;
  for (GameObject* o = &button.gameObject(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
  }
  if (!root) return std::nullopt;
  const Vector2 local = rect->GetRect().Center();
  const Vector3 world = rect->TransformPoint({local.x, local.y, 0.0f});
  Vector2 screen{world.x, world.y};
  if (root->GetRenderMode() == RenderMode::WorldSpace) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0.0f) return std::nullopt;  // behind the camera
    screen = {p.x, p.y};
  }
  if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(Screen::Width()) ||
      screen.y >= static_cast<float>(Screen::Height()))
    return std::nullopt;
  return screen;
}

}  // namespace

EventSystem::EventSystem() {
  Input::SetClickResolver([](const std::string& path) {
    auto* es = Runtime::TryGetSystem<EventSystem>();
    return es && es->ClickButton(path);
  });
}

EventSystem::~EventSystem() { Input::SetClickResolver(nullptr); }

void EventSystem::Register(Canvas& canvas) {
  for (const auto& c : canvases_) {
    if (c.Get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> EventSystem::Canvases() const {
  std::vector<Canvas*> out;
  Canvases(out);
  return out;
}

void EventSystem::Canvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  }
  auto before = [](const Canvas* a, const Canvas* b) {
    const bool aw = a->GetRenderMode() == RenderMode::WorldSpace, bw = b->GetRenderMode() == RenderMode::WorldSpace;
    if (aw != bw) return aw;
    return a->SortingOrder() < b->SortingOrder();
  };
  // Stable, in place: a few canvases, sorted every frame without a scratch buffer.
  for (size_t i = 1; i < out.size(); ++i) {
    for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
  }
}

void EventSystem::UpdateCanvases() { LayOutCanvases(); }

const std::vector<EventSystem::CanvasGraphics>& EventSystem::LayOutCanvases() {
  const int width = Screen::Width(), height = Screen::Height();
  if (laidOutVersion_ == UiVersion::Now() && laidOutHierarchy_ == Transform::HierarchyVersion() &&
      width == laidOutWidth_ && height == laidOutHeight_) {
    for (const Pending& p : gathered_) p.graphic->RebuildAt(p.size, p.scale);
    return laidOut_;
  }
  ++layoutsMade_;
  gathered_.clear();
  Canvases(roots_);
  laidOut_.resize(roots_.size());
  for (size_t k = 0; k < roots_.size(); ++k) {
    Canvas* c = roots_[k];
    c->UpdateRect();
    const size_t first = gathered_.size();
    LayOutCanvas(*c, gathered_);
    CanvasGraphics& entry = laidOut_[k];
    entry.canvas = c;
    entry.graphics.clear();
    for (size_t i = first; i < gathered_.size(); ++i) {
      gathered_[i].graphic->RebuildAt(gathered_[i].size, gathered_[i].scale);
      entry.graphics.push_back(gathered_[i].graphic);
    }
  }
  // Taken after the walk: the first layout of a canvas sizes it, which counts as a change.
  laidOutVersion_ = UiVersion::Now();
  laidOutHierarchy_ = Transform::HierarchyVersion();
  laidOutWidth_ = width;
  laidOutHeight_ = height;
  return laidOut_;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<Graphic*> hits;
  RaycastAll(screen, hits);
  return hits;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<Graphic*>& into) const {
  // Which graphics each canvas holds changes only with the UI's or the hierarchy's version.
  if (raycastVersion_ == UiVersion::Now() && raycastHierarchy_ == Transform::HierarchyVersion()) {
    RaycastAmong(raycastCanvases_, screen, into);
    return;
  }
  raycastVersion_ = UiVersion::Now();
  raycastHierarchy_ = Transform::HierarchyVersion();
  Canvases(raycastRoots_);
  raycastCanvases_.resize(raycastRoots_.size());
  for (size_t k = 0; k < raycastRoots_.size(); ++k) {
    raycastCanvases_[k].canvas = raycastRoots_[k];
    raycastRoots_[k]->Graphics(raycastCanvases_[k].graphics);
  }
  RaycastAmong(raycastCanvases_, screen, into);
}

void EventSystem::RaycastAmong(const std::vector<CanvasGraphics>& canvases, Vector2 screen, std::vector<Graphic*>& hits) {
  hits.clear();
  const Camera* camera = Camera::Main();
  // Overlays come last in drawing order, so walking backwards finds the top-most first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const bool overlay = it->canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    if (!overlay && !camera) continue;
    const std::vector<Graphic*>& graphics = it->graphics;
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->RaycastTarget()) continue;
      if (overlay ? HitsGraphic(**g, screen) : RayHitsGraphic(**g, *camera, screen)) hits.push_back(*g);
    }
  }
}

void EventSystem::OnInput() {
  // Nothing runs between the layout and the pointer, so its first raycast reuses what was gathered.
  HandlePointer(LayOutCanvases());
}

void EventSystem::OnDraw() { UpdateCanvases(); }

void EventSystem::HandlePointer(const std::vector<CanvasGraphics>& laidOut) {
  const Vector3 mouse = Input::MousePosition();
  const Vector2 position{mouse.x, mouse.y};
  const bool down = Input::GetRawPointerDown();
  const bool up = Input::GetRawPointerUp();
  std::vector<Graphic*>& hits = hits_;
  RaycastAmong(laidOut, position, hits);
  pointerOver_ = !hits.empty();
  GameObject* top = hits.empty() ? nullptr : &hits.front()->gameObject();

  if (down) {
    data_ = {};
    data_.position = data_.pressPosition = position;
    Component* downHandler = FindHandler<IPointerDownHandler>(top);
    // A button that cannot be pressed takes no press: it goes on to what handles presses above it.
    for (const auto* b = CachedCast<const Button>(downHandler); b && !b->IsInteractable();
         b = CachedCast<const Button>(downHandler)) {
      downHandler = FindHandler<IPointerDownHandler>(b->gameObject().Parent());
    }
    Component* clickHandler = FindHandler<IPointerClickHandler>(top);
    downHandler_ = downHandler;
    upHandler_ = FindHandler<IPointerUpHandler>(top);
    clickHandler_ = clickHandler;
    data_.pointerPress = downHandler ? &downHandler->gameObject() : clickHandler ? &clickHandler->gameObject() : nullptr;
    pressing_ = true;
    // A press on a button is the UI's alone: the game below it does not see it.
    if (const auto* button = CachedCast<const Button>(downHandler); button && button->IsInteractable()) Input::ClaimPointer();
    if (auto* h = Live<IPointerDownHandler>(downHandler_)) h->OnPointerDown(data_);
  }
  if (up && pressing_) {
    pressing_ = false;
    data_.position = position;
    if (auto* h = Live<IPointerUpHandler>(upHandler_)) h->OnPointerUp(data_);
    // A handler may have changed the UI; ask again what is under the pointer now.
    RaycastAll(position, hits);
    Component* releaseClick = FindHandler<IPointerClickHandler>(hits.empty() ? nullptr : &hits.front()->gameObject());
    if (releaseClick && releaseClick == clickHandler_.Get()) {
      if (auto* h = Live<IPointerClickHandler>(clickHandler_)) h->OnPointerClick(data_);
    }
    downHandler_ = upHandler_ = clickHandler_ = nullptr;
  }
}

bool EventSystem::ClickButton(const std::string& path) {
  for (Button* b : FindObjectsOfType<Button>()) {
    if (!b->IsInteractable() || !PathEndsWith(b->gameObject().Path(), path) || Flattened(b->transform())) continue;
    // Only what a finger at the button's centre would press: the button must be the top-most
    // target there, not hidden under a backdrop or another window.
    const std::optional<Vector2> centre = ScreenCentre(*b);
    if (!centre) continue;
    const std::vector<Graphic*> hits = RaycastAll(*centre);
    if (hits.empty() || FindHandler<IPointerClickHandler>(&hits.front()->gameObject()) != b) continue;
    return b->Press();
  }
  return false;
}

}  // namespace engine

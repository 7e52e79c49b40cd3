/*
 * Fits root overlay canvases to the screen and gathers the graphics a canvas draws. Enabling a
 * canvas registers it with the event system and sizes it; disabling takes it out again. The order
 * in which graphics are gathered is the order UiPass draws them.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/CachedCast.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself; any live canvas further up makes
  // this one nested.
  for (const GameObject* o = gameObject().Parent(); o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsAlive() && CachedCast<Canvas>(c.get())) return false;
    }
  }
  return true;
}

RectTransform* Canvas::rectTransform() const { return CachedCast<RectTransform>(&transform()); }

void Canvas::UpdateRect() {
  // A world-space canvas is sized by its transform; only an overlay follows the screen.
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
  // Runs before scaleFactor_ is read below, so a factor it sets counts in this same call.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scaler->Apply(*this);
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (rt->AnchorMin() != Vector2{} || rt->AnchorMax() != Vector2{}) rt->SetAnchors({}, {});
  if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
  // Size times scale must cover the screen: at 1920 x 1080 with factor 2 the rect is 960 x 540,
  // scaled by 2. With the pivot in the middle, the position is the screen's centre, (960, 540). A
  // zero factor would divide by zero.
  rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  rt->SetLocalRotation(Quaternion::identity());
  rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rt->SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
}

namespace {

// A nested canvas draws with its root canvas.
void Collect(const GameObject& o, std::vector<Graphic*>& out) {
  // An inactive object hides its whole subtree.
  if (!o.ActiveInHierarchy()) return;
  // An object without a RectTransform adds no graphics of its own, but its children are still
  // visited.
  if (CachedCast<const RectTransform>(&o.transform())) {
    for (const auto& c : o.Components()) {
      if (!c->IsAlive()) continue;
      if (auto* g = CachedCast<Graphic>(c.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
    }
  }
  // Parents come before children and siblings keep their order, so children are drawn over their
  // parents.
  for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
}

}  // namespace

std::vector<Graphic*> Canvas::Graphics() const {
  std::vector<Graphic*> out;
  Collect(gameObject(), out);
  return out;
}

// Clears and refills the caller's vector, so its storage can be reused from canvas to canvas.
void Canvas::Graphics(std::vector<Graphic*>& into) const {
  into.clear();
  Collect(gameObject(), into);
}

void Canvas::OnEnable() {
  UiVersion::Changed();
  Runtime::GetSystem<EventSystem>().Register(*this);
  UpdateRect();
}

void Canvas::OnDisable() {
  UiVersion::Changed();
  // The lookup can yield null, and then there is nothing to unregister from.
  if (auto* es = Runtime::TryGetSystem<EventSystem>()) es->Unregister(*this);
}

}  // namespace engine

#include "content/templates/EnergyMeter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/EnergyCounter.h"

namespace content {

namespace {

// The energy that fills the bar: where the climber stops growing.
constexpr float kBarMax = 20.0f;

// A canvas unit is 0.012 of the climber's local unit; the meter sits above its head and
// faces the camera, which looks along -x (the canvas's x runs along the course, +z).
constexpr float kCanvasScale = 0.012f;
constexpr engine::Vector3 kAttachPoint{0.0f, 2.2f, 0.0f};
constexpr engine::Vector3 kFacingCamera{0.0f, -90.0f, 0.0f};

constexpr engine::Vector2 kPanelSize{300.0f, 215.0f};
constexpr engine::Color kPanelColor{0.07f, 0.09f, 0.16f, 0.78f};
constexpr engine::Vector2 kValueSize{300.0f, 150.0f};
constexpr int kValueFontSize = 130;
constexpr engine::Color kValueColor = engine::Color::white();
constexpr engine::Vector2 kBarSize{240.0f, 42.0f};
constexpr float kBarBottom = 26.0f;
constexpr engine::Color kTrackColor{0.0f, 0.0f, 0.0f, 0.5f};
// The bar's colour until the climber reports its first value.
constexpr engine::Color kFillColor = engine::Color::white();

engine::RectTransform& Rect(engine::GameObject* object) {
  return dynamic_cast<engine::RectTransform&>(object->transform());
}

engine::GameObject* Element(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* element = engine::GameObject::Create<engine::RectTransform>(name, &parent);
  engine::RectTransform& rect = Rect(element);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return element;
}

engine::Image* Bar(const std::string& name, engine::Transform& parent, engine::Color color) {
  auto* image = Element(name, parent, {0.5f, 0.0f}, {0.0f, kBarBottom}, kBarSize)->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

Varko::Player::EnergyCounter* AddEnergyMeter(engine::GameObject& root) {
  engine::GameObject* meter = engine::GameObject::Create<engine::RectTransform>("energyMeter", &root.transform());
  // World space before the frame is placed: an overlay canvas on a live object would fit itself
  // to the screen at once.
  meter->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  engine::RectTransform& frame = Rect(meter);
  frame.SetSizeDelta(kPanelSize);
  frame.SetLocalPosition(kAttachPoint);
  frame.SetLocalRotation(engine::Quaternion::Euler(kFacingCamera));
  frame.SetLocalScale({kCanvasScale, kCanvasScale, kCanvasScale});

  auto* panel = Element("panel", frame, {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize)->AddComponent<engine::Image>();
  panel->SetShape(engine::Image::Shape::RoundedRectangle);
  panel->SetCornerRadius(kPanelSize.y * 0.3f);
  panel->SetColor(kPanelColor);
  panel->SetRaycastTarget(false);

  auto* value = Element("ownText", frame, {0.5f, 1.0f}, {0.0f, 0.0f}, kValueSize)->AddComponent<engine::Text>();
  value->SetFontSize(kValueFontSize);
  value->SetAlignment(engine::TextAnchor::MiddleCenter);
  value->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  value->SetColor(kValueColor);
  value->SetRaycastTarget(false);
  value->SetText("0");

  Bar("track", frame, kTrackColor);
  engine::Image* fill = Bar("ownFill", frame, kFillColor);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);

  auto* counter = meter->AddComponent<Varko::Player::EnergyCounter>();
  counter->ownText = value;
  counter->ownFill = fill;
  counter->barMax = kBarMax;
  return counter;
}

}  // namespace content

/*
 * Basic building blocks for UI objects. Object creates something with a rectangle transform,
 * Stretch and Place set its rectangle through Rect, and the Add functions attach an image or text
 * component and return it for further changes. The richer helpers build on the simpler ones:
 * AddRounded and AddPill on AddImage, AddLineLabel on AddLabel.
 */
#include "content/templates/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

namespace {

// A quarter turn about the vertical axis, in degrees, which lays the canvas's x along +z.
constexpr engine::Vector3 kFacingCamera{0.0f, -90.0f, 0.0f};

}  // namespace

// Creating the object with a RectTransform is what lets Rect and the helpers using it work on it.
// A null `parent` is how a root is made.
engine::GameObject* Object(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

// The cast is to a reference, so an object with a plain Transform throws std::bad_cast instead of
// yielding null.
engine::RectTransform& Rect(engine::GameObject* object) { return dynamic_cast<engine::RectTransform&>(object->transform()); }

void Stretch(engine::GameObject* object) {
  engine::RectTransform& rect = Rect(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors on the parent's corners, the size delta is the difference from the parent's
  // size; zero means an exact fit.
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
}

// Anchors are left untouched. After Stretch, `size` would be added to the parent's size instead of
// being the size itself.
void Place(engine::GameObject* object, engine::Vector2 offset, engine::Vector2 size) {
  engine::RectTransform& rect = Rect(object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
}

engine::Image* AddImage(engine::GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Image* AddRounded(engine::GameObject* object, engine::Color color, float cornerRadius) {
  engine::Image* image = AddImage(object, color);
  image->SetShape(engine::Image::Shape::RoundedRectangle);
  image->SetCornerRadius(cornerRadius);
  return image;
}

engine::Image* AddPill(engine::GameObject* object, engine::Color color) {
  engine::Image* image = AddImage(object, color);
  image->SetShape(engine::Image::Shape::Pill);
  return image;
}

engine::Text* AddLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor anchor) {
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(anchor);
  label->SetRaycastTarget(false);
  return label;
}

engine::Text* AddLineLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color) {
  engine::Text* label = AddLabel(object, text, fontSize, color);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  return label;
}

engine::RectTransform& AddFacingCanvas(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                       engine::Vector3 position, float scale) {
  engine::GameObject* object = Object(name, &parent);
  // World space before the canvas is placed: an overlay canvas on a live object would fit itself
  // to the screen at once.
  object->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  engine::RectTransform& rect = Rect(object);
  rect.SetSizeDelta(size);
  rect.SetLocalPosition(position);
  rect.SetLocalRotation(engine::Quaternion::Euler(kFacingCamera));
  // Converts canvas units to the parent's: a width of 200 at scale 0.01 spans 2 local units.
  rect.SetLocalScale({scale, scale, scale});
  return rect;
}

}  // namespace content::ui

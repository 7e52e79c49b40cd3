/*
 * Builds UI objects in small steps: some functions create an object or set its rectangle, others
 * add an image, label or animator to an object that already exists, and the chip and coin
 * functions combine both. A caller makes the object first and decorates it afterwards, and gets
 * the new component back for further settings. Nothing is kept between calls; the results live in
 * the engine's object tree. Rectangles are reached through Rect, so the objects passed in must
 * have been created with a RectTransform.
 */
#include "content/templates/UiKit.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

namespace {

// Euler degrees: the turn of -90 about y carries the canvas's x axis (1, 0, 0) to (0, 0, 1), the
// direction of the course.
constexpr engine::Vector3 kFacingCamera{0.0f, -90.0f, 0.0f};

// Rim and shine of the coin picture, as fractions of its diameter.
constexpr float kCoinFace = 0.76f;
constexpr float kCoinShineSize = 0.3f;
// For a diameter of 100 the shine is 30 across and centred 14 left and 14 up. Its far edge then
// lies about 35 from the centre, still inside the face's radius of 38.
constexpr engine::Vector2 kCoinShineAt{-0.14f, 0.14f};

}  // namespace

// A null parent makes a root object, as the window set does. The RectTransform type argument
// matters, because Rect casts to that type.
engine::GameObject* Object(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

// The cast is to a reference, so an object with a plain Transform throws std::bad_cast here
// instead of yielding null.
engine::RectTransform& Rect(engine::GameObject* object) { return dynamic_cast<engine::RectTransform&>(object->transform()); }

void Stretch(engine::GameObject* object) {
  engine::RectTransform& rect = Rect(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
}

// Leaves anchors and pivot as the object has them, so the offset counts from the parent's centre
// as long as nobody has moved those. The overload that takes a name creates the object and sets
// them itself.
void Place(engine::GameObject* object, engine::Vector2 offset, engine::Vector2 size) {
  engine::RectTransform& rect = Rect(object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
}

// Leaves the raycast target as the component has it; a caller that wants clicks to pass turns it
// off on the returned image, as the window shadow does.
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
  rect.SetLocalScale({scale, scale, scale});
  return rect;
}

// Anchor and pivot share one point, so `position` runs from that point of the parent to the same
// point of the object. With {1, 1} and {-40, -40} the object's top right corner sits 40 in from
// the parent's top right corner.
engine::GameObject* Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name, &parent);
  engine::RectTransform& rect = Rect(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

engine::GameObject* Stretch(const std::string& name, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name, &parent);
  engine::RectTransform& rect = Rect(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

engine::Image* AddShape(engine::GameObject* object, engine::Color color, engine::Image::Shape shape, float cornerRadius) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetShape(shape);
  image->SetCornerRadius(cornerRadius);
  image->SetRaycastTarget(false);
  return image;
}

engine::Image* AddChip(engine::GameObject* object) {
  AddShape(object, kChipRim, engine::Image::Shape::Pill);
  engine::GameObject* body = Stretch("body", object->transform());
  // The body starts as large as the chip, then both corners move inwards by the rim's width of 4:
  // a chip of 200 by 80 gets a body of 192 by 72. The rim is a full pill and the body is
  // translucent, so the rim's colour also shows faintly through the middle.
  Rect(body).SetOffsetMin({kChipRimWidth, kChipRimWidth});
  Rect(body).SetOffsetMax({-kChipRimWidth, -kChipRimWidth});
  return AddShape(body, kChip, engine::Image::Shape::Pill);
}

engine::Text* AddFreeLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                           engine::TextAnchor alignment) {
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  label->SetRaycastTarget(false);
  return label;
}

engine::Animator* AddAnimator(engine::GameObject* object, const char* controller) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(controller));
  return animator;
}

// Expects an object without an image or coin children, since each call adds its own. The face is
// created before the shine so that the shine is drawn over it, and both lie over the rim on the
// parent.
void DrawCoin(engine::GameObject* coin, float diameter) {
  Rect(coin).SetSizeDelta({diameter, diameter});
  AddShape(coin, kCoinRim, engine::Image::Shape::Pill);
  const float face = diameter * kCoinFace;
  AddShape(Place("face", coin->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {face, face}), kCoinGold,
           engine::Image::Shape::Pill);
  const float shine = diameter * kCoinShineSize;
  AddShape(Place("shine", coin->transform(), {0.5f, 0.5f}, {kCoinShineAt.x * diameter, kCoinShineAt.y * diameter},
                 {shine, shine}),
           kCoinShine, engine::Image::Shape::Pill);
}

engine::GameObject* PlaceCoin(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 position, float diameter) {
  engine::GameObject* coin = Place(name, parent, anchor, position, {diameter, diameter});
  // Place has put the pivot at the anchor; the centre makes `position` the middle of the coin.
  // With anchor {0, 0}, position {50, 50} and diameter 60 the coin spans 20 to 80, where the old
  // pivot would give 50 to 110.
  Rect(coin).SetPivot({0.5f, 0.5f});
  DrawCoin(coin, diameter);
  return coin;
}

}  // namespace content::ui

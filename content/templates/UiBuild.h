#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// Small helpers for building screen UI in content: objects with rectangle transforms, images
// and labels in the game's type.
namespace content::ui {

engine::GameObject* Object(const std::string& name, engine::Transform* parent);
engine::RectTransform& Rect(engine::GameObject* object);
// Fills the parent's rectangle.
void Stretch(engine::GameObject* object);
// Centred on the parent's centre, moved by `offset`, of `size`.
void Place(engine::GameObject* object, engine::Vector2 offset, engine::Vector2 size);

engine::Image* AddImage(engine::GameObject* object, engine::Color color);
engine::Image* AddRounded(engine::GameObject* object, engine::Color color, float cornerRadius);
engine::Image* AddPill(engine::GameObject* object, engine::Color color);

// A label that takes no clicks, so what lies below it (a button) does.
engine::Text* AddLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// The same, centred on one line that runs past the rectangle's sides rather than wrap.
engine::Text* AddLineLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color);

// A canvas in the course under `parent`, turned to face the course camera (which looks along -x,
// so the canvas's x runs along the course, +z): `size` canvas units of `scale` local units each,
// its centre at `position`.
engine::RectTransform& AddFacingCanvas(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                       engine::Vector3 position, float scale);

}  // namespace content::ui

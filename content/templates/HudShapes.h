#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// Small builders for the level's UI: placed rectangles, shapes, labels and the coin picture.
namespace content::hud {

// The palette of the level's UI.
inline constexpr engine::Color kChip = engine::Color::FromHex(0x101632, 0.45f);  // behind HUD text on the sky
// A faint light rim round a chip, so it reads on dark (dusk, night) skies as well as on light ones.
inline constexpr engine::Color kChipRim = engine::Color::FromHex(0xFFFFFF, 0.28f);
inline constexpr float kChipRimWidth = 4.0f;
inline constexpr engine::Color kInk = engine::Color::FromHex(0x1E2440);          // text on white panels
inline constexpr engine::Color kCoinGold = engine::Color::FromHex(0xFFC629);
inline constexpr engine::Color kCoinRim = engine::Color::FromHex(0xE89B12);
inline constexpr engine::Color kCoinShine = engine::Color::FromHex(0xFFE27A);

engine::RectTransform& Rect(engine::GameObject* object);

// A UI object under `parent`: anchors and pivot at `anchor`, `position` from there, `size`.
engine::GameObject* Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size);
// A UI object that covers its parent.
engine::GameObject* Stretch(const std::string& name, engine::Transform& parent);

// A shape that lets pointer clicks through.
engine::Image* AddShape(engine::GameObject* object, engine::Color color,
                        engine::Image::Shape shape = engine::Image::Shape::Rectangle, float cornerRadius = 0.0f);
// A HUD chip: a pill of kChip inside a thin rim of kChipRim, both letting clicks through. The
// chip's body is the object's first child, so what is added to the object later lies on top.
engine::Image* AddChip(engine::GameObject* object);
// A one-line label in the game's font that lets pointer clicks through.
engine::Text* AddLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// An animator on the object, playing the controller at `controller` ("animations/...json").
engine::Animator* AddAnimator(engine::GameObject* object, const char* controller);

// Makes a UI object a gold coin of `diameter` canvas units (its children are the coin's face).
void DrawCoin(engine::GameObject* coin, float diameter);
// A gold coin centred on `position` from its parent's anchor `anchor`.
engine::GameObject* PlaceCoin(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 position, float diameter);

}  // namespace content::hud

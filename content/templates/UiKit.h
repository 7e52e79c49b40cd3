#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The one UI kit of content: objects with rectangle transforms, shapes, labels in the game's type,
// the coin picture, and the palette and window style that the window set, the result windows and
// the HUD share.
namespace content::ui {

// The palette of the level's UI.
inline constexpr engine::Color kChip = engine::Color::FromHex(0x101632, 0.45f);  // behind HUD text on the sky
// A faint light rim round a chip, so it reads on dark (dusk, night) skies as well as on light ones.
inline constexpr engine::Color kChipRim = engine::Color::FromHex(0xFFFFFF, 0.28f);
inline constexpr float kChipRimWidth = 4.0f;
inline constexpr engine::Color kInk = engine::Color::FromHex(0x1E2440);          // text on white panels
inline constexpr engine::Color kCoinGold = engine::Color::FromHex(0xFFC629);
inline constexpr engine::Color kCoinRim = engine::Color::FromHex(0xE89B12);
inline constexpr engine::Color kCoinShine = engine::Color::FromHex(0xFFE27A);

// A modal window: a white rounded panel of one width with its shadow, dark type in three sizes,
// and a main button (saturated, at least 140 tall) with a quieter second one. Every window takes
// these: the window set, the result windows, the settings, the wardrobe and the chest.
struct WindowStyle {
  float panelWidth = 920.0f;
  float cornerRadius = 48.0f;
  engine::Color panel = engine::Color::white();
  engine::Color shadow{0.02f, 0.05f, 0.15f, 0.30f};
  int titleSize = 80;
  int bodySize = 48;
  int buttonTextSize = 60;
  int quietButtonTextSize = 54;
  float buttonHeight = 156.0f;
  engine::Color mainButton{0.16f, 0.49f, 0.96f, 1.0f};
  engine::Color goButton{0.18f, 0.72f, 0.40f, 1.0f};
  engine::Color quietButton{0.92f, 0.93f, 0.97f, 1.0f};
  engine::Color buttonText = engine::Color::white();
};
inline constexpr WindowStyle kWindowStyle{};

// The HUD's row along the top edge of the reference canvas, inside its margin; every HUD piece
// lines up on it.
struct HudStyle {
  float margin = 40.0f;
  float rowHeight = 92.0f;
};
inline constexpr HudStyle kHudStyle{};

// Objects and their rectangles.
engine::GameObject* Object(const std::string& name, engine::Transform* parent);
engine::RectTransform& Rect(engine::GameObject* object);
// Fills the parent's rectangle.
void Stretch(engine::GameObject* object);
// Centred on the parent's centre, moved by `offset`, of `size`.
void Place(engine::GameObject* object, engine::Vector2 offset, engine::Vector2 size);
// A UI object under `parent`: anchors and pivot at `anchor`, `position` from there, `size`.
engine::GameObject* Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size);
// A UI object that covers its parent.
engine::GameObject* Stretch(const std::string& name, engine::Transform& parent);

// Images that take clicks.
engine::Image* AddImage(engine::GameObject* object, engine::Color color);
engine::Image* AddRounded(engine::GameObject* object, engine::Color color, float cornerRadius);
engine::Image* AddPill(engine::GameObject* object, engine::Color color);
// A shape that lets pointer clicks through.
engine::Image* AddShape(engine::GameObject* object, engine::Color color,
                        engine::Image::Shape shape = engine::Image::Shape::Rectangle, float cornerRadius = 0.0f);
// A HUD chip: a pill of kChip inside a thin rim of kChipRim, both letting clicks through. The
// chip's body is the object's first child, so what is added to the object later lies on top.
engine::Image* AddChip(engine::GameObject* object);

// Labels take no clicks, so what lies below them (a button) does. This one wraps in its rectangle.
engine::Text* AddLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// The same, centred on one line that runs past the rectangle's sides rather than wrap.
engine::Text* AddLineLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color);
// One line free of its rectangle both ways: it neither wraps nor is cut at the top and bottom.
engine::Text* AddFreeLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// An animator on the object, playing the controller at `controller` ("animations/...json").
engine::Animator* AddAnimator(engine::GameObject* object, const char* controller);

// Makes a UI object a gold coin of `diameter` canvas units (its children are the coin's face).
void DrawCoin(engine::GameObject* coin, float diameter);
// A gold coin centred on `position` from its parent's anchor `anchor`.
engine::GameObject* PlaceCoin(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 position, float diameter);

// A canvas in the course under `parent`, turned to face the course camera (which looks along -x,
// so the canvas's x runs along the course, +z): `size` canvas units of `scale` local units each,
// its centre at `position`.
engine::RectTransform& AddFacingCanvas(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                       engine::Vector3 position, float scale);

}  // namespace content::ui

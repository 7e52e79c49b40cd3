/*
 * Builds the climber's energy meter as a small world-space canvas: a rounded panel, the number
 * with a banana icon beside it, and a bar made of a dark track under a coloured fill. The layout
 * is fixed here, while the number and the fill are handed to an EnergyCounter on the canvas
 * object. The caller gets that counter back, and through its transform can move the whole meter.
 */
#include "content/templates/EnergyMeter.h"

#include <string>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/EnergyCounter.h"

namespace content {

namespace {

// The energy that fills the bar: where the climber stops growing.
constexpr float kBarMax = 20.0f;

// A canvas unit is 0.012 of the climber's local unit; the meter sits above its head.
constexpr float kCanvasScale = 0.012f;
// Only the starting place: BuildClimber moves the meter to 2.9 afterwards, so a change here does
// not show on the climber.
constexpr engine::Vector3 kAttachPoint{0.0f, 2.2f, 0.0f};

// In canvas units; at the scale of 0.012 the panel is 3.6 by 2.58 of the climber's local units.
constexpr engine::Vector2 kPanelSize{300.0f, 215.0f};
constexpr engine::Color kPanelColor{0.07f, 0.09f, 0.16f, 0.78f};
constexpr engine::Vector2 kValueSize{300.0f, 150.0f};
constexpr int kValueFontSize = 130;
constexpr engine::Color kValueColor = engine::Color::white();
constexpr engine::Vector2 kBarSize{240.0f, 42.0f};
constexpr float kBarBottom = 26.0f;
constexpr engine::Color kTrackColor{0.0f, 0.0f, 0.0f, 0.5f};
// The number is the bananas' energy: a banana beside it says so.
constexpr engine::Vector2 kIconAt{-112.0f, 44.0f};
constexpr engine::Vector2 kIconSize{46.0f, 104.0f};
constexpr float kIconTilt = -32.0f;
// Pushes the number right of the centre to make room for the banana on the left.
constexpr float kValueShift = 40.0f;
constexpr engine::Color kBananaColor = engine::Color::FromHex(0xFFD63A);
constexpr engine::Color kBananaTip = engine::Color::FromHex(0x6B4A1E);
// The bar's colour until the climber reports its first value.
constexpr engine::Color kFillColor = engine::Color::white();

// Track and fill both come from here with the same place and size, so the fill covers the track
// exactly when the bar is full.
engine::Image* Bar(const std::string& name, engine::Transform& parent, engine::Color color) {
  return ui::AddShape(ui::Place(name, parent, {0.5f, 0.0f}, {0.0f, kBarBottom}, kBarSize), color);
}

void Banana(engine::RectTransform& frame) {
  engine::GameObject* icon = ui::Place("energyIcon", frame, {0.5f, 0.5f}, kIconAt, kIconSize);
  icon->transform().SetLocalEulerAngles({0.0f, 0.0f, kIconTilt});
  ui::AddShape(icon, kBananaColor, engine::Image::Shape::Pill);
  // A child of the icon, so it tilts with the fruit. Its side is 0.4 of the icon's width, 18.4
  // units.
  ui::AddShape(ui::Place("tip", icon->transform(), {0.5f, 1.0f}, {0.0f, -4.0f}, {kIconSize.x * 0.4f, kIconSize.x * 0.4f}),
                kBananaTip, engine::Image::Shape::Pill);
}

}  // namespace

Varko::Player::EnergyCounter* AddEnergyMeter(engine::GameObject& root) {
  engine::RectTransform& frame = ui::AddFacingCanvas("energyMeter", root.transform(), kPanelSize, kAttachPoint, kCanvasScale);
  ui::AddShape(ui::Place("panel", frame, {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize), kPanelColor,
                engine::Image::Shape::RoundedRectangle, kPanelSize.y * 0.3f);
  engine::Text* value =
      ui::AddLineLabel(ui::Place("ownText", frame, {0.5f, 1.0f}, {kValueShift, 0.0f}, kValueSize), "0", kValueFontSize, kValueColor);
  Banana(frame);

  // The track goes in before the fill, since both take up the same rectangle and the fill has to
  // lie on top.
  Bar("track", frame, kTrackColor);
  engine::Image* fill = Bar("ownFill", frame, kFillColor);
  // The fill amount needs the Filled type to cut the image. It starts at zero, in step with the
  // "0" in the text, so only the track shows at first.
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);

  auto* counter = frame.gameObject().AddComponent<Varko::Player::EnergyCounter>();
  counter->ownText = value;
  counter->ownFill = fill;
  counter->barMax = kBarMax;
  return counter;
}

}  // namespace content

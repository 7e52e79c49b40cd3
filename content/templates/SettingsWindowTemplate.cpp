#include "content/templates/SettingsWindowTemplate.h"

#include <string>

#include "content/templates/HudShapes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level_ui/SettingsWindow.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using Shape = engine::Image::Shape;

// Reference canvas 1080x1920, like the rest of the HUD.
constexpr float kMargin = 40.0f;
constexpr float kRowHeight = 92.0f;
constexpr float kGearGap = 24.0f;  // below the coin balance
constexpr float kGearSize = 92.0f;
constexpr int kGearTeeth = 8;

constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 960.0f;
constexpr float kPanelRadius = 48.0f;
constexpr int kTitleFontSize = 80;
constexpr int kBodyFontSize = 50;
constexpr int kButtonFontSize = 60;
constexpr float kRowTop = 300.0f;  // the first row's centre, below the panel's top edge
constexpr float kRowStep = 150.0f;
constexpr Vector2 kSwitchSize{200.0f, 96.0f};
constexpr Vector2 kCloseSize{560.0f, 150.0f};
constexpr engine::Color kBackdrop = engine::Color::FromHex(0x000000, 0.55f);
constexpr engine::Color kOn = engine::Color::FromHex(0x2FBF62);
constexpr engine::Color kOff = engine::Color::FromHex(0xB8BCCB);
constexpr engine::Color kClose = engine::Color::FromHex(0x3C8CF0);
constexpr float kPopFrom = 0.6f;
constexpr float kPopOvershoot = 1.06f;
constexpr float kPopSeconds = 0.14f;

// A gear: a ring of teeth round a disc with a hole.
void DrawGear(GameObject* gear) {
  engine::Transform& g = gear->transform();
  const float s = kGearSize * 0.7f;
  for (int i = 0; i < kGearTeeth / 2; ++i) {
    GameObject* tooth = hud::Place("tooth" + std::to_string(i), g, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.2f * s, 1.0f * s});
    tooth->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f / (kGearTeeth / 2) * i});
    hud::AddShape(tooth, engine::Color::white());
  }
  hud::AddShape(hud::Place("disc", g, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.72f * s, 0.72f * s}), engine::Color::white(), Shape::Pill);
  hud::AddShape(hud::Place("hole", g, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.3f * s, 0.3f * s}), hud::kChip, Shape::Pill);
}

struct Row {
  engine::Button* button;
  engine::Image* knob;
  engine::Text* state;
};

Row BuildRow(engine::Transform& panel, const std::string& name, const std::string& caption, float y) {
  GameObject* label = hud::Place(name + "Label", panel, {0.0f, 1.0f}, {90.0f, -y}, {420.0f, kSwitchSize.y});
  hud::Rect(label).SetPivot({0.0f, 0.5f});
  hud::AddLabel(label, caption, kBodyFontSize, hud::kInk, engine::TextAnchor::MiddleLeft);
  GameObject* toggle = hud::Place(name + "Button", panel, {1.0f, 1.0f}, {-90.0f, -y}, kSwitchSize);
  hud::Rect(toggle).SetPivot({1.0f, 0.5f});
  Row row{};
  row.knob = hud::AddShape(toggle, kOn, Shape::Pill);
  row.knob->SetRaycastTarget(true);
  row.button = toggle->AddComponent<engine::Button>();
  row.state = hud::AddLabel(hud::Stretch("state", toggle->transform()), "ON", kBodyFontSize, engine::Color::white());
  return row;
}

}  // namespace

Varko::UI::SettingsWindow* BuildSettingsWindow(engine::Transform& hudRoot, engine::Transform& canvas) {
  const float gearTop = kMargin + kRowHeight + kGearGap;
  GameObject* gear = hud::Place("settingsButton", hudRoot, {1.0f, 1.0f}, {-kMargin, -gearTop}, {kGearSize, kGearSize});
  hud::AddShape(gear, hud::kChip, Shape::Pill)->SetRaycastTarget(true);
  auto* gearButton = gear->AddComponent<engine::Button>();
  DrawGear(gear);

  GameObject* window = hud::Stretch("settingsWindow", canvas);
  GameObject* backdrop = hud::Stretch("backdrop", window->transform());
  hud::AddShape(backdrop, kBackdrop)->SetRaycastTarget(true);
  // A tap beside the panel closes the window, and never reaches the climber.
  auto* backdropButton = backdrop->AddComponent<engine::Button>();
  GameObject* panel = hud::Place("panel", window->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
  hud::AddShape(panel, engine::Color::white(), Shape::RoundedRectangle, kPanelRadius)->SetRaycastTarget(true);
  // The panel takes the taps that miss its controls, so they do not close the window.
  panel->AddComponent<engine::Button>();
  hud::AddLabel(hud::Place("title", panel->transform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {kPanelWidth, 110.0f}), "Settings",
                kTitleFontSize, hud::kInk);
  const Row sound = BuildRow(panel->transform(), "sound", "Sound effects", kRowTop);
  const Row music = BuildRow(panel->transform(), "music", "Music", kRowTop + kRowStep);
  const Row vibration = BuildRow(panel->transform(), "vibration", "Vibration", kRowTop + 2.0f * kRowStep);
  GameObject* close = hud::Place("closeButton", panel->transform(), {0.5f, 0.0f}, {0.0f, 80.0f}, kCloseSize);
  hud::AddShape(close, kClose, Shape::Pill)->SetRaycastTarget(true);
  auto* closeButton = close->AddComponent<engine::Button>();
  hud::AddLabel(hud::Stretch("label", close->transform()), "CLOSE", kButtonFontSize, engine::Color::white());
  window->SetActive(false);

  auto* settings = gear->AddComponent<Varko::UI::SettingsWindow>();
  settings->window = window;
  settings->settingsButton = gearButton;
  settings->backdropButton = backdropButton;
  settings->closeButton = closeButton;
  settings->soundButton = sound.button;
  settings->musicButton = music.button;
  settings->vibrationButton = vibration.button;
  settings->soundSwitch = sound.knob;
  settings->musicSwitch = music.knob;
  settings->vibrationSwitch = vibration.knob;
  settings->soundState = sound.state;
  settings->musicState = music.state;
  settings->vibrationState = vibration.state;
  settings->onColor = kOn;
  settings->offColor = kOff;
  settings->panel = &panel->transform();
  settings->popFrom = kPopFrom;
  settings->popOvershoot = kPopOvershoot;
  settings->popSeconds = kPopSeconds;
  return settings;
}

}  // namespace content

/*
 * Builds the settings gear on the HUD and the window it opens. BuildSettingsGear has to run first,
 * because BuildSettingsWindow takes the finished gear and looks up the Button on it. The window
 * part creates a backdrop, a panel with three switch rows and a close button, then gives all their
 * pointers to a SettingsWindow component. Last, a SettingsButton on the gear ties together the
 * button, the window and the presenter.
 */
#include "content/templates/SettingsWindowTemplate.h"

#include <string>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/WindowLoader.h"
#include "game/level_ui/SettingsButton.h"
#include "game/level_ui/SettingsWindow.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using Shape = engine::Image::Shape;

// Reference canvas 1080x1920, like the rest of the HUD.
constexpr float kMargin = ui::kHudStyle.margin;
constexpr float kRowHeight = ui::kHudStyle.rowHeight;
constexpr float kGearGap = 24.0f;  // below the coin balance
constexpr float kGearSize = 92.0f;
// Keep this even: DrawGear halves it as an integer, so 7 would draw only 6 teeth.
constexpr int kGearTeeth = 8;

constexpr float kPanelHeight = 960.0f;
constexpr engine::Color kShadow = ui::kWindowStyle.shadow;
constexpr Vector2 kShadowOffset{0.0f, -16.0f};
constexpr int kTitleFontSize = ui::kWindowStyle.titleSize;
constexpr int kBodyFontSize = ui::kWindowStyle.bodySize;
constexpr int kButtonFontSize = ui::kWindowStyle.buttonTextSize;
constexpr float kRowTop = 300.0f;  // the first row's centre, below the panel's top edge
constexpr float kRowStep = 150.0f;
constexpr float kRowInset = 90.0f;  // from the panel's sides
constexpr Vector2 kSwitchSize{200.0f, 96.0f};
constexpr Vector2 kCloseSize{560.0f, ui::kWindowStyle.buttonHeight};
constexpr float kCloseBottom = 80.0f;
constexpr engine::Color kBackdrop = engine::Color::FromHex(0x000000, 0.55f);
constexpr engine::Color kOn = engine::Color::FromHex(0x2FBF62);
constexpr engine::Color kOff = engine::Color::FromHex(0xB8BCCB);
constexpr engine::Color kClose = ui::kWindowStyle.mainButton;

// A gear: a ring of teeth round a disc with a hole.
void DrawGear(GameObject* gear) {
  engine::Transform& g = gear->transform();
  // The drawing takes 70% of the button, about 64 of 92 units, and leaves a rim of chip colour
  // around it.
  const float s = kGearSize * 0.7f;
  // One bar through the centre makes two opposite teeth, so eight teeth take four bars, at 0, 45,
  // 90 and 135 degrees. The bars are as long as `s` and the disc is 0.72 of it, so about 9 units
  // stick out at either end.
  for (int i = 0; i < kGearTeeth / 2; ++i) {
    GameObject* tooth = ui::Place("tooth" + std::to_string(i), g, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.2f * s, 1.0f * s});
    tooth->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f / (kGearTeeth / 2) * i});
    ui::AddShape(tooth, engine::Color::white());
  }
  ui::AddShape(ui::Place("disc", g, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.72f * s, 0.72f * s}), engine::Color::white(), Shape::Pill);
  // The hole is not cut out but painted in the chip colour, so it has to match the pill that
  // BuildSettingsGear puts behind the gear, and it has to come after the disc.
  ui::AddShape(ui::Place("hole", g, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.3f * s, 0.3f * s}), ui::kChip, Shape::Pill);
}

// Pointers to the parts of one switch that the window component needs. `knob` is the pill that
// fills the whole switch, not a smaller part sliding inside it.
struct Row {
  engine::Button* button;
  engine::Image* knob;
  engine::Text* state;
};

// A caption on the left and an on/off switch on the right, `y` below the panel's top.
Row BuildRow(engine::Transform& panel, const std::string& name, const std::string& caption, float y) {
  GameObject* label = ui::Place(name + "Label", panel, {0.0f, 1.0f}, {kRowInset, -y}, {420.0f, kSwitchSize.y});
  // Caption and switch have their pivots at mid-height, so the same -y lines up their centres even
  // if their heights differ.
  ui::Rect(label).SetPivot({0.0f, 0.5f});
  ui::AddLabel(label, caption, kBodyFontSize, ui::kInk, engine::TextAnchor::MiddleLeft);
  GameObject* toggle = ui::Place(name + "Button", panel, {1.0f, 1.0f}, {-kRowInset, -y}, kSwitchSize);
  ui::Rect(toggle).SetPivot({1.0f, 0.5f});
  Row row{};
  row.knob = ui::AddPill(toggle, kOn);
  row.button = toggle->AddComponent<engine::Button>();
  // Switches are built in the "on" look, text and colour alike, whatever the stored setting is.
  row.state = ui::AddLabel(ui::Stretch("state", toggle->transform()), "ON", kBodyFontSize, engine::Color::white());
  return row;
}

}  // namespace

GameObject* BuildSettingsGear(engine::Transform& hudRoot) {
  // The distance from the HUD's top edge: margin, then the coin row's height, then the gap. It
  // follows the shared HUD style if that changes.
  const float gearTop = kMargin + kRowHeight + kGearGap;
  GameObject* gear = ui::Place("settingsButton", hudRoot, {1.0f, 1.0f}, {-kMargin, -gearTop}, {kGearSize, kGearSize});
  ui::AddPill(gear, ui::kChip);
  gear->AddComponent<engine::Button>();
  DrawGear(gear);
  return gear;
}

// `gear` must already carry a Button. The backdrop and the window become children of the
// presenter's own transform.
void BuildSettingsWindow(GameObject& gear, TAK::WindowLoader& presenter) {
  engine::Transform& windows = presenter.transform();
  // A tap beside the panel closes the window, and never reaches the climber.
  GameObject* backdrop = ui::Stretch("settingsBackdrop", windows);
  ui::AddImage(backdrop, kBackdrop);
  auto* backdropButton = backdrop->AddComponent<engine::Button>();
  // The backdrop is a sibling of the window, not its child, so hiding one does not hide the other.
  // That is why it is switched off separately and why the component keeps a pointer to it.
  backdrop->SetActive(false);

  const ui::WindowStyle& style = ui::kWindowStyle;
  GameObject* window = ui::Object("settingsWindow", &windows);
  ui::Place(window, {0.0f, 0.0f}, {style.panelWidth, kPanelHeight});
  // Same size as the panel and 16 lower, so a strip shows beneath it. It takes no taps, so one on
  // that strip goes to the backdrop.
  ui::AddRounded(ui::Place("shadow", window->transform(), {0.5f, 0.5f}, kShadowOffset, {style.panelWidth, kPanelHeight}),
                 kShadow, style.cornerRadius)
      ->SetRaycastTarget(false);
  GameObject* panel = ui::Stretch("panel", window->transform());
  ui::AddRounded(panel, style.panel, style.cornerRadius);  // takes the taps that miss its controls
  engine::Transform& p = panel->transform();
  ui::AddLabel(ui::Place("title", p, {0.5f, 1.0f}, {0.0f, -70.0f}, {style.panelWidth, 110.0f}), "Settings", kTitleFontSize,
               ui::kInk);
  // Row centres lie 300, 450 and 600 below the panel's top. Switches are 96 tall, which leaves 54
  // between them.
  const Row sound = BuildRow(p, "sound", "Sound effects", kRowTop);
  const Row music = BuildRow(p, "music", "Music", kRowTop + kRowStep);
  const Row vibration = BuildRow(p, "vibration", "Vibration", kRowTop + 2.0f * kRowStep);
  GameObject* close = ui::Place("closeButton", p, {0.5f, 0.0f}, {0.0f, kCloseBottom}, kCloseSize);
  ui::AddPill(close, kClose);
  auto* closeButton = close->AddComponent<engine::Button>();
  ui::AddLabel(ui::Stretch("label", close->transform()), "CLOSE", kButtonFontSize, engine::Color::white());

  auto* settings = window->AddComponent<Varko::UI::SettingsWindow>();
  settings->backdrop = backdrop;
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
  // Hidden only after the component has all its fields.
  window->SetActive(false);

  // The opener lives on the gear, since the window itself starts inactive.
  auto* opener = gear.AddComponent<Varko::UI::SettingsButton>();
  opener->button = gear.GetComponent<engine::Button>();
  opener->window = settings;
  opener->presenter = &presenter;
}

}  // namespace content

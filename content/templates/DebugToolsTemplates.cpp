/*
 * Builds the developer panel and the log window, and registers them under paths owned by the game
 * classes CheaterController and GameCore. The panel is laid out from its top-left corner: a button
 * to show it, then a column of action buttons and a status light inside a separate holder. Each
 * button is stored in a field of the Cheater component, which is how the component reaches it. The
 * log window is a bare object with a configured Console.
 */
#include "content/templates/DebugToolsTemplates.h"

#include <string>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/Cheater.h"
#include "game/core/GameCore.h"
#include "game/debug/CheaterController.h"
#include "game/debug/Console.h"

namespace content {

namespace {

namespace ui = content::ui;

// The panel sits at the left edge under the key slots, away from the middle of the screen. Sizes
// are on the 1080x1920 reference canvas.
constexpr engine::Vector2 kShowButtonPosition{40.0f, -230.0f};
constexpr engine::Vector2 kShowButtonSize{150.0f, 96.0f};
constexpr float kRowWidth = 400.0f;
constexpr float kRowHeight = 110.0f;
constexpr float kRowGap = 14.0f;
// The show button ends at -230 - 96 = -326, so the first row starts 20 units below it.
constexpr float kFirstRowY = -346.0f;
constexpr int kLabelFontSize = 40;
constexpr float kCorner = 28.0f;
constexpr engine::Color kButtonColor{0.12f, 0.14f, 0.2f, 0.82f};
constexpr engine::Color kLabelColor = engine::Color::white();
constexpr engine::Vector2 kIndicatorSize{60.0f, 60.0f};
// The log window's list type on the reference canvas (it is rescaled to the screen).
constexpr int kConsoleFontSize = 30;

// Anchors and pivot are all the parent's and the object's top-left corner, so the position is that
// of the object's own corner, and going down the screen means a more negative y.
void PlaceTopLeft(engine::GameObject* object, engine::Vector2 position, engine::Vector2 size) {
  auto& rect = ui::Rect(object);
  rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.SetPivot({0.0f, 1.0f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
}

// The button and its rounded background share one object; the caption is a child stretched over
// it, so it follows the button's size.
engine::Button* MakeButton(const std::string& name, const std::string& caption, engine::Transform& parent,
                           engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* object = ui::Object(name, &parent);
  PlaceTopLeft(object, position, size);
  ui::AddRounded(object, kButtonColor, kCorner);
  auto* button = object->AddComponent<engine::Button>();
  engine::GameObject* label = ui::Object("label", &object->transform());
  ui::Stretch(label);
  ui::AddLabel(label, caption, kLabelFontSize, kLabelColor);
  return button;
}

engine::GameObject* BuildCheater() {
  engine::GameObject* root = ui::Object("Cheater", nullptr);
  ui::Stretch(root);
  auto* panel = root->AddComponent<Cheater>();

  panel->showButton = MakeButton("showButton", "DEV", root->transform(), kShowButtonPosition, kShowButtonSize);

  // The rows and the light go in this holder and the show button stays outside it, so hiding the
  // holder leaves the show button on screen. It fills the root, so positions inside it are
  // measured from the same corner.
  engine::GameObject* elements = ui::Object("elements", &root->transform());
  ui::Stretch(elements);
  panel->elements = elements;

  // Ties a button to the Cheater field that receives it through a member pointer. A new button
  // needs a field in Cheater and one line in the table; the layout follows by itself.
  struct Row {
    const char* name;
    const char* caption;
    engine::Ref<engine::Button> Cheater::*field;
  };
  const Row rows[] = {
      {"resetSaveButton", "Reset save", &Cheater::resetSaveButton},
      {"addCoinsButton", "Boost on", &Cheater::addCoinsButton},
      {"spendCoinsButton", "Boost off", &Cheater::spendCoinsButton},
      {"speedUpButton", "Speed +", &Cheater::speedUpButton},
      {"speedDownButton", "Speed -", &Cheater::speedDownButton},
      {"speedNormalButton", "Speed 1x", &Cheater::speedNormalButton},
      {"settingSaveButton", "Save\ndisabled", &Cheater::settingSaveButton},
  };
  // Each row steps down by 110 + 14 = 124: the rows start at -346, -470, -594 and so on to -1090
  // for the seventh, which ends at -1200, inside the 1920 units of the reference canvas.
  float y = kFirstRowY;
  for (const Row& row : rows) {
    panel->*row.field = MakeButton(row.name, row.caption, elements->transform(), {kShowButtonPosition.x, y}, {kRowWidth, kRowHeight});
    y -= kRowHeight + kRowGap;
  }

  engine::GameObject* indicator = ui::Object("onlineImageObject", &elements->transform());
  // Stands 30 units right of the show button, at x = 40 + 150 + 30 = 220. The drop of 18 centres
  // its 60 units on the button's 96.
  PlaceTopLeft(indicator, {kShowButtonPosition.x + kShowButtonSize.x + 30.0f, kShowButtonPosition.y - 18.0f}, kIndicatorSize);
  auto* light = ui::AddPill(indicator, engine::Color::white());
  // The light is only for looking at, so it must not take touches meant for what lies behind it.
  light->SetRaycastTarget(false);
  panel->onlineImageObject = light;
  return root;
}

engine::GameObject* BuildConsole() {
  engine::GameObject* root = engine::GameObject::Create("Console");
  auto* console = root->AddComponent<TAK::Main::DebugTools::Console>();
  console->logFontSize = kConsoleFontSize;
  console->restrictLogCount = true;
  return root;
}

}  // namespace

void RegisterDebugToolsTemplates() {
  engine::Resources::RegisterTemplate(TAK::Main::DebugTools::CheaterController::kPanelTemplatePath, BuildCheater);
  engine::Resources::RegisterTemplate(TAK::Main::Core::GameCore::kConsoleTemplatePath, BuildConsole);
}

}  // namespace content

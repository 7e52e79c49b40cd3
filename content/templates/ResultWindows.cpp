#include "content/templates/ResultWindows.h"

#include <string>

#include "content/templates/FlyingCoinTemplate.h"
#include "content/templates/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimStopAction.h"
#include "game/level_ui/CounterDigits.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using Shape = engine::Image::Shape;

// Result windows: the window style's panels over a dark backdrop.
constexpr float kPanelWidth = ui::kWindowStyle.panelWidth;
constexpr engine::Color kBackdrop = engine::Color::FromHex(0x000000, 0.0f);  // its alpha is animated
constexpr int kTitleFontSize = 76;
constexpr int kBodyFontSize = 50;
constexpr int kRewardFontSize = 200;  // the biggest text on screen
constexpr int kButtonFontSize = 62;
constexpr Vector2 kButtonSize{580.0f, 160.0f};
constexpr engine::Color kReward = engine::Color::FromHex(0xF2A007);
constexpr engine::Color kMuted = engine::Color::FromHex(0x6B7190);
constexpr engine::Color kClaim = engine::Color::FromHex(0x2FBF62);
constexpr engine::Color kRetry = engine::Color::FromHex(0x3C8CF0);
constexpr float kRewardRollSeconds = 1.0f;
// Where the reward coins appear around the window's centre, in world units (screen pixels).
constexpr Vector2 kCoinOffsetLimits{110.0f, 50.0f};

constexpr const char* kWinController = "animations/LevelWin.json";
constexpr const char* kLoseController = "animations/LevelLose.json";

// A window object covering the canvas: a backdrop and a white panel, both shown by its animator.
GameObject* BuildWindow(const std::string& name, engine::Transform& canvas, float panelHeight, const char* title) {
  GameObject* window = ui::Stretch(name, canvas);
  GameObject* backdrop = ui::Stretch("backdrop", window->transform());
  backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);  // keeps clicks off what lies below
  GameObject* panel = ui::Place("panel", window->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, panelHeight});
  ui::AddShape(panel, ui::kWindowStyle.panel, Shape::RoundedRectangle, ui::kWindowStyle.cornerRadius);
  GameObject* heading = ui::Place("title", panel->transform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {kPanelWidth, 110.0f});
  ui::AddFreeLabel(heading, title, kTitleFontSize, ui::kInk);
  // Nothing of a window can be touched before it is shown.
  backdrop->SetActive(false);
  panel->SetActive(false);
  return window;
}

engine::Button* BuildButton(const std::string& name, engine::Transform& panel, float y, engine::Color color,
                            const std::string& caption) {
  GameObject* object = ui::Place(name, panel, {0.5f, 0.0f}, {0.0f, y}, kButtonSize);
  ui::Rect(object).SetPivot({0.5f, 0.0f});
  auto* image = ui::AddShape(object, color, Shape::Pill);
  image->SetRaycastTarget(true);
  auto* button = object->AddComponent<engine::Button>();
  ui::AddFreeLabel(ui::Stretch("label", object->transform()), caption, kButtonFontSize, engine::Color::white());
  return button;
}

}  // namespace

Varko::UI::LevelWin* BuildWinWindow(engine::Transform& canvas) {
  constexpr float kHeight = 900.0f;
  GameObject* window = BuildWindow("win", canvas, kHeight, "LEVEL COMPLETE!");
  engine::Transform& panel = window->transform().Find("panel")->gameObject().transform();
  ui::PlaceCoin("rewardIcon", panel, {0.5f, 0.5f}, {0.0f, 190.0f}, 150.0f);
  GameObject* reward = ui::Place("counter", panel, {0.5f, 0.5f}, {0.0f, -40.0f}, {kPanelWidth, 220.0f});
  auto* rewardText = ui::AddFreeLabel(reward, "0", kRewardFontSize, kReward);
  auto* digits = reward->AddComponent<CustomComponents::CounterDigits>();
  digits->duration = kRewardRollSeconds;
  digits->textComponent = rewardText;
  engine::Button* claim = BuildButton("claimButton", panel, 70.0f, kClaim, "CLAIM");

  auto* win = window->AddComponent<Varko::UI::LevelWin>();
  win->ownAnim = ui::AddAnimator(window, kWinController);
  win->counter = digits;
  win->animEvents = window->AddComponent<TAK::Common::AnimStopAction>();
  win->coinPrefab = engine::Resources::LoadTemplate(kFlyingCoinTemplatePath);
  win->coinOffsetLimits = kCoinOffsetLimits;
  claim->onClick().AddListener(win, &Varko::UI::LevelWin::Dismiss);
  return win;
}

Varko::UI::LevelLose* BuildLoseWindow(engine::Transform& canvas) {
  constexpr float kHeight = 640.0f;
  GameObject* window = BuildWindow("lose", canvas, kHeight, "LEVEL FAILED");
  engine::Transform& panel = window->transform().Find("panel")->gameObject().transform();
  ui::AddFreeLabel(ui::Place("body", panel, {0.5f, 0.5f}, {0.0f, 40.0f}, {kPanelWidth, 80.0f}), "Swing again!",
                kBodyFontSize, kMuted);
  engine::Button* retry = BuildButton("dismissButton", panel, 70.0f, kRetry, "TRY AGAIN");

  auto* lose = window->AddComponent<Varko::UI::LevelLose>();
  lose->ownAnim = ui::AddAnimator(window, kLoseController);
  retry->onClick().AddListener(lose, &Varko::UI::LevelLose::Dismiss);
  return lose;
}

}  // namespace content

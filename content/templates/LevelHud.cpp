#include "content/templates/LevelHud.h"

#include <string>

#include "content/templates/FlyingCoinTemplate.h"
#include "content/templates/HudShapes.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimStopAction.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/CoinFlying.h"
#include "game/level_ui/CounterDigits.h"
#include "game/level_ui/KeyCounter.h"
#include "game/level_ui/KeySlot.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelPanel.h"
#include "game/level_ui/LevelWin.h"
#include "game/level_ui/ProgressCounter.h"
#include "game/level_ui/TutorialVisuals.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using Shape = engine::Image::Shape;

// Reference canvas 1080x1920. The HUD keeps to a row along the top edge inside the margin; the
// middle of the screen belongs to the game.
constexpr float kMargin = 40.0f;
constexpr float kRowHeight = 92.0f;
constexpr int kHudFontSize = 64;

constexpr int kKeySlots = 3;
constexpr float kSlotSize = 84.0f;
constexpr float kSlotGap = 12.0f;
constexpr float kKeySize = 60.0f;

constexpr float kCoinsWidth = 300.0f;
constexpr float kCoinIconSize = 80.0f;
constexpr float kCoinTextInset = 26.0f;  // left of the label, inside the chip
constexpr float kCoinRollSeconds = 1.0f;

constexpr float kProgressWidth = 330.0f;
constexpr float kTrackHeight = 30.0f;
constexpr float kBadgeSize = 92.0f;
constexpr engine::Color kTrackFill = engine::Color::FromHex(0x7CF05A);
constexpr engine::Color kBadge = engine::Color::FromHex(0xFF8A3D);

// The tip box sits low, over the street.
constexpr Vector2 kTipPosition{0.0f, 240.0f};  // its centre
constexpr Vector2 kTipSize{860.0f, 170.0f};
constexpr int kTipFontSize = 60;

// Result windows: white rounded panels over a dark backdrop.
constexpr float kPanelWidth = 920.0f;
constexpr float kPanelRadius = 48.0f;
constexpr engine::Color kBackdrop = engine::Color::FromHex(0x000000, 0.0f);  // its alpha is animated
constexpr int kTitleFontSize = 84;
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

constexpr const char* kKeySlotController = "animations/KeySlot.json";
constexpr const char* kTipController = "animations/TutorialTip.json";
constexpr const char* kWinController = "animations/LevelWin.json";
constexpr const char* kLoseController = "animations/LevelLose.json";

engine::Animator* AddAnimator(GameObject* object, const char* controller) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(controller));
  return animator;
}

// A key drawn from a ring, a shank and a bit, centred in its slot and tilted like a key in a hand.
void DrawKey(GameObject* slot) {
  constexpr float kTilt = -40.0f;
  GameObject* key = hud::Place("key", slot->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kKeySize, kKeySize});
  key->transform().SetLocalEulerAngles({0.0f, 0.0f, kTilt});
  engine::Transform& k = key->transform();
  const float s = kKeySize;
  const engine::Color white = engine::Color::white();
  hud::AddShape(hud::Place("bow", k, {0.5f, 0.5f}, {0.0f, 0.24f * s}, {0.48f * s, 0.48f * s}), white, Shape::Pill);
  hud::AddShape(hud::Place("hole", k, {0.5f, 0.5f}, {0.0f, 0.24f * s}, {0.2f * s, 0.2f * s}), hud::kChip, Shape::Pill);
  hud::AddShape(hud::Place("shank", k, {0.5f, 0.5f}, {0.0f, -0.2f * s}, {0.16f * s, 0.56f * s}), white);
  hud::AddShape(hud::Place("tooth", k, {0.5f, 0.5f}, {0.12f * s, -0.38f * s}, {0.2f * s, 0.12f * s}), white);
}

Varko::UI::KeyCounter* BuildKeys(engine::Transform& hudRoot) {
  const float width = kKeySlots * kSlotSize + (kKeySlots - 1) * kSlotGap;
  GameObject* row = hud::Place("countKeys", hudRoot, {0.0f, 1.0f}, {kMargin, -kMargin}, {width, kRowHeight});
  auto* keys = row->AddComponent<Varko::UI::KeyCounter>();
  for (int i = 0; i < kKeySlots; ++i) {
    GameObject* slot = hud::Place("slot" + std::to_string(i), row->transform(), {0.0f, 0.5f},
                                  {i * (kSlotSize + kSlotGap), 0.0f}, {kSlotSize, kSlotSize});
    hud::AddShape(slot, hud::kChip, Shape::Pill);
    DrawKey(slot);
    auto* keySlot = slot->AddComponent<Varko::UI::KeySlot>();
    keySlot->ownAnim = AddAnimator(slot, kKeySlotController);
    keys->slots.emplace_back(keySlot);
  }
  return keys;
}

Varko::UI::CoinCounter* BuildCoins(engine::Transform& hudRoot) {
  GameObject* chip = hud::Place("coinsChip", hudRoot, {1.0f, 1.0f}, {-kMargin, -kMargin}, {kCoinsWidth, kRowHeight});
  hud::AddShape(chip, hud::kChip, Shape::Pill);
  GameObject* label = hud::Stretch("countCoins", chip->transform());
  hud::Rect(label).SetOffsetMin({kCoinTextInset, 0.0f});
  hud::Rect(label).SetOffsetMax({-(kRowHeight + kCoinTextInset * 0.5f), 0.0f});
  auto* text = hud::AddLabel(label, "0", kHudFontSize, engine::Color::white(), engine::TextAnchor::MiddleRight);
  auto* digits = label->AddComponent<CustomComponents::CounterDigits>();
  digits->duration = kCoinRollSeconds;
  digits->textComponent = text;
  auto* coins = label->AddComponent<Varko::UI::CoinCounter>();
  coins->ownText = text;
  coins->counter = digits;
  GameObject* icon = hud::PlaceCoin("icon", chip->transform(), {1.0f, 0.5f}, {-kRowHeight * 0.5f, 0.0f}, kCoinIconSize);
  coins->icon = icon->GetComponent<engine::Image>();
  return coins;
}

Varko::UI::ProgressCounter* BuildProgress(engine::Transform& hudRoot) {
  GameObject* group = hud::Place("countProgress", hudRoot, {0.5f, 1.0f}, {0.0f, -kMargin}, {kProgressWidth, kRowHeight});
  const float trackWidth = kProgressWidth - kBadgeSize * 0.5f;
  GameObject* track = hud::Place("track", group->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {trackWidth, kTrackHeight});
  hud::AddShape(track, hud::kChip, Shape::Pill);
  GameObject* fill = hud::Place("trackView", group->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {trackWidth, kTrackHeight});
  auto* view = hud::AddShape(fill, kTrackFill, Shape::Pill);
  view->SetType(engine::Image::Type::Filled);
  view->SetFillMethod(engine::Image::FillMethod::Horizontal);
  view->SetFillAmount(0.0f);
  GameObject* badge = hud::Place("badge", group->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kBadgeSize, kBadgeSize});
  hud::AddShape(badge, kBadge, Shape::Pill);
  GameObject* number = hud::Stretch("trackNum", badge->transform());
  auto* progress = group->AddComponent<Varko::UI::ProgressCounter>();
  progress->trackView = view;
  progress->trackNum = hud::AddLabel(number, "1", kHudFontSize, engine::Color::white());
  return progress;
}

Varko::UI::TutorialVisuals* BuildTip(engine::Transform& hudRoot) {
  GameObject* box = hud::Place("tutorial", hudRoot, {0.5f, 0.0f}, kTipPosition, kTipSize);
  hud::Rect(box).SetPivot({0.5f, 0.5f});
  hud::AddShape(box, engine::Color::white(), Shape::RoundedRectangle, kPanelRadius);
  auto* tutorial = box->AddComponent<Varko::UI::TutorialVisuals>();
  tutorial->ownTutorial = hud::AddLabel(box, "", kTipFontSize, hud::kInk);
  tutorial->ownAnim = AddAnimator(box, kTipController);
  box->transform().SetLocalScale({0.0f, 0.0f, 1.0f});  // hidden until the first tip
  return tutorial;
}

// A window object covering the canvas: a backdrop and a white panel, both shown by its animator.
GameObject* BuildWindow(const std::string& name, engine::Transform& canvas, float panelHeight, const char* title) {
  GameObject* window = hud::Stretch(name, canvas);
  GameObject* backdrop = hud::Stretch("backdrop", window->transform());
  backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);  // keeps clicks off what lies below
  GameObject* panel = hud::Place("panel", window->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, panelHeight});
  hud::AddShape(panel, engine::Color::white(), Shape::RoundedRectangle, kPanelRadius);
  GameObject* heading = hud::Place("title", panel->transform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {kPanelWidth, 110.0f});
  hud::AddLabel(heading, title, kTitleFontSize, hud::kInk);
  // Nothing of a window can be touched before it is shown.
  backdrop->SetActive(false);
  panel->SetActive(false);
  return window;
}

engine::Button* BuildButton(const std::string& name, engine::Transform& panel, float y, engine::Color color,
                            const std::string& caption) {
  GameObject* object = hud::Place(name, panel, {0.5f, 0.0f}, {0.0f, y}, kButtonSize);
  hud::Rect(object).SetPivot({0.5f, 0.0f});
  auto* image = hud::AddShape(object, color, Shape::Pill);
  image->SetRaycastTarget(true);
  auto* button = object->AddComponent<engine::Button>();
  hud::AddLabel(hud::Stretch("label", object->transform()), caption, kButtonFontSize, engine::Color::white());
  return button;
}

Varko::UI::LevelWin* BuildWin(engine::Transform& canvas) {
  constexpr float kHeight = 900.0f;
  GameObject* window = BuildWindow("win", canvas, kHeight, "LEVEL COMPLETE!");
  engine::Transform& panel = window->transform().Find("panel")->gameObject().transform();
  hud::PlaceCoin("rewardIcon", panel, {0.5f, 0.5f}, {0.0f, 170.0f}, 150.0f);
  GameObject* reward = hud::Place("counter", panel, {0.5f, 0.5f}, {0.0f, -20.0f}, {kPanelWidth, 220.0f});
  auto* rewardText = hud::AddLabel(reward, "0", kRewardFontSize, kReward);
  auto* digits = reward->AddComponent<CustomComponents::CounterDigits>();
  digits->duration = kRewardRollSeconds;
  digits->textComponent = rewardText;
  engine::Button* claim = BuildButton("claimButton", panel, 70.0f, kClaim, "CLAIM");

  auto* win = window->AddComponent<Varko::UI::LevelWin>();
  win->ownAnim = AddAnimator(window, kWinController);
  win->counter = digits;
  win->animEvents = window->AddComponent<TAK::Common::AnimStopAction>();
  win->coinPrefab = engine::Resources::LoadTemplate(kFlyingCoinTemplatePath);
  win->coinOffsetLimits = kCoinOffsetLimits;
  claim->onClick().AddListener(win, &Varko::UI::LevelWin::Dismiss);
  return win;
}

Varko::UI::LevelLose* BuildLose(engine::Transform& canvas) {
  constexpr float kHeight = 640.0f;
  GameObject* window = BuildWindow("lose", canvas, kHeight, "LEVEL FAILED");
  engine::Transform& panel = window->transform().Find("panel")->gameObject().transform();
  hud::AddLabel(hud::Place("body", panel, {0.5f, 0.5f}, {0.0f, 40.0f}, {kPanelWidth, 80.0f}), "Swing again!",
                kBodyFontSize, kMuted);
  engine::Button* retry = BuildButton("dismissButton", panel, 70.0f, kRetry, "TRY AGAIN");

  auto* lose = window->AddComponent<Varko::UI::LevelLose>();
  lose->ownAnim = AddAnimator(window, kLoseController);
  retry->onClick().AddListener(lose, &Varko::UI::LevelLose::Dismiss);
  return lose;
}

}  // namespace

LevelHud BuildLevelHud(engine::Transform& canvas) {
  LevelHud built;
  GameObject* hudRoot = hud::Stretch("hud", canvas);
  built.countKeys = BuildKeys(hudRoot->transform());
  built.countProgress = BuildProgress(hudRoot->transform());
  built.countCoins = BuildCoins(hudRoot->transform());
  built.tutorial = BuildTip(hudRoot->transform());
  built.win = BuildWin(canvas);
  built.lose = BuildLose(canvas);
  // Below the windows the canvas holds already: those ask before a level starts.
  hudRoot->transform().SetSiblingIndex(0);
  built.win->transform().SetSiblingIndex(1);
  built.lose->transform().SetSiblingIndex(2);
  return built;
}

Varko::UI::Panels::LevelPanel* BuildLevelPanel(const LevelHud& hud, engine::Transform& canvas) {
  auto* panel = engine::GameObject::Create<engine::RectTransform>("levelPanel", &canvas)
                    ->AddComponent<Varko::UI::Panels::LevelPanel>();
  panel->countCoins = hud.countCoins;
  panel->countKeys = hud.countKeys;
  panel->countProgress = hud.countProgress;
  panel->tutorial = hud.tutorial;
  panel->win = hud.win;
  panel->lose = hud.lose;
  return panel;
}

}  // namespace content

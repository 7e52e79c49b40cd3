#include "content/templates/LevelHud.h"

#include <string>

#include "content/scenes/LevelSceneParts.h"
#include "content/templates/UiKit.h"
#include "content/templates/ResultWindows.h"
#include "content/templates/RewardWindows.h"
#include "content/templates/SettingsWindowTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/WindowLoader.h"
#include "game/level_ui/CoinCounter.h"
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
constexpr float kMargin = ui::kHudStyle.margin;
constexpr float kRowHeight = ui::kHudStyle.rowHeight;
constexpr int kHudFontSize = 64;

constexpr int kKeySlots = 3;
constexpr float kSlotSize = 84.0f;
constexpr float kSlotGap = 12.0f;
constexpr float kKeySize = 66.0f;

constexpr float kCoinsWidth = 300.0f;
constexpr float kCoinIconSize = 80.0f;
constexpr float kCoinTextInset = 26.0f;  // half of it between the label and the icon
constexpr float kCoinTextRim = 16.0f;    // left of the label: a long balance comes this near the rim
constexpr float kCoinRollSeconds = 1.0f;

constexpr float kProgressWidth = 330.0f;
constexpr float kTrackHeight = 30.0f;
constexpr float kBadgeSize = 92.0f;
constexpr int kBadgeDigits = 2;  // at the HUD's type size; a longer level number shrinks to fit
constexpr float kTrackUnderBadge = 12.0f;
constexpr engine::Color kTrackFill = engine::Color::FromHex(0x7CF05A);
constexpr engine::Color kBadge = engine::Color::FromHex(0xFF8A3D);

// The tip box: a white pill low over the street, its tip in body type.
constexpr Vector2 kTipPosition{0.0f, 200.0f};  // its centre
constexpr Vector2 kTipSize{720.0f, 132.0f};
constexpr int kTipFontSize = 50;

constexpr const char* kKeySlotController = "animations/KeySlot.json";
constexpr const char* kTipController = "animations/TutorialTip.json";
// A key drawn from a ring, a shank and a bit, centred in its slot and tilted like a key in a hand.
void DrawKey(GameObject* slot) {
  constexpr float kTilt = -40.0f;
  GameObject* key = ui::Place("key", slot->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kKeySize, kKeySize});
  key->transform().SetLocalEulerAngles({0.0f, 0.0f, kTilt});
  engine::Transform& k = key->transform();
  const float s = kKeySize;
  const engine::Color white = engine::Color::white();
  ui::AddShape(ui::Place("bow", k, {0.5f, 0.5f}, {0.0f, 0.24f * s}, {0.48f * s, 0.48f * s}), white, Shape::Pill);
  ui::AddShape(ui::Place("hole", k, {0.5f, 0.5f}, {0.0f, 0.24f * s}, {0.2f * s, 0.2f * s}), ui::kChip, Shape::Pill);
  ui::AddShape(ui::Place("shank", k, {0.5f, 0.5f}, {0.0f, -0.2f * s}, {0.16f * s, 0.56f * s}), white);
  ui::AddShape(ui::Place("tooth", k, {0.5f, 0.5f}, {0.12f * s, -0.38f * s}, {0.2f * s, 0.12f * s}), white);
}

Varko::UI::KeyCounter* BuildKeys(engine::Transform& hudRoot) {
  const float width = kKeySlots * kSlotSize + (kKeySlots - 1) * kSlotGap;
  GameObject* row = ui::Place("countKeys", hudRoot, {0.0f, 1.0f}, {kMargin, -kMargin}, {width, kRowHeight});
  auto* keys = row->AddComponent<Varko::UI::KeyCounter>();
  for (int i = 0; i < kKeySlots; ++i) {
    GameObject* slot = ui::Place("slot" + std::to_string(i), row->transform(), {0.0f, 0.5f},
                                  {i * (kSlotSize + kSlotGap), 0.0f}, {kSlotSize, kSlotSize});
    ui::AddChip(slot);  // rimmed, so the empty slots still show on the night sky
    DrawKey(slot);
    auto* keySlot = slot->AddComponent<Varko::UI::KeySlot>();
    keySlot->ownAnim = ui::AddAnimator(slot, kKeySlotController);
    keys->slots.emplace_back(keySlot);
  }
  return keys;
}

Varko::UI::CoinCounter* BuildCoins(engine::Transform& hudRoot) {
  GameObject* chip = ui::Place("coinsChip", hudRoot, {1.0f, 1.0f}, {-kMargin, -kMargin}, {kCoinsWidth, kRowHeight});
  ui::AddChip(chip);
  GameObject* label = ui::Stretch("countCoins", chip->transform());
  ui::Rect(label).SetOffsetMin({kCoinTextRim, 0.0f});
  ui::Rect(label).SetOffsetMax({-(kRowHeight + kCoinTextInset * 0.5f), 0.0f});
  auto* text = ui::AddFreeLabel(label, "0", kHudFontSize, engine::Color::white(), engine::TextAnchor::MiddleRight);
  auto* digits = label->AddComponent<CustomComponents::CounterDigits>();
  digits->duration = kCoinRollSeconds;
  digits->textComponent = text;
  digits->fit.on = true;  // a long balance takes smaller type rather than run under the icon
  auto* coins = label->AddComponent<Varko::UI::CoinCounter>();
  coins->ownText = text;
  coins->counter = digits;
  GameObject* icon = ui::PlaceCoin("icon", chip->transform(), {1.0f, 0.5f}, {-kRowHeight * 0.5f, 0.0f}, kCoinIconSize);
  coins->icon = icon->GetComponent<engine::Image>();
  return coins;
}

Varko::UI::ProgressCounter* BuildProgress(engine::Transform& hudRoot) {
  GameObject* group = ui::Place("countProgress", hudRoot, {0.5f, 1.0f}, {0.0f, -kMargin}, {kProgressWidth, kRowHeight});
  // The track starts under the badge's rim, so the fill shows from its first step.
  const float trackWidth = kProgressWidth - kBadgeSize + kTrackUnderBadge;
  GameObject* track = ui::Place("track", group->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {trackWidth, kTrackHeight});
  ui::AddChip(track);
  GameObject* fill = ui::Place("trackView", group->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {trackWidth, kTrackHeight});
  auto* view = ui::AddShape(fill, kTrackFill, Shape::Pill);
  view->SetType(engine::Image::Type::Filled);
  view->SetFillMethod(engine::Image::FillMethod::Horizontal);
  view->SetFillAmount(0.0f);
  GameObject* badge = ui::Place("badge", group->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kBadgeSize, kBadgeSize});
  ui::AddShape(badge, kBadge, Shape::Pill);
  GameObject* number = ui::Stretch("trackNum", badge->transform());
  auto* progress = group->AddComponent<Varko::UI::ProgressCounter>();
  progress->trackView = view;
  progress->trackNum = ui::AddFreeLabel(number, "1", kHudFontSize, engine::Color::white());
  progress->fullSizeDigits = kBadgeDigits;
  return progress;
}

Varko::UI::TutorialVisuals* BuildTip(engine::Transform& hudRoot) {
  GameObject* box = ui::Place("tutorial", hudRoot, {0.5f, 0.0f}, kTipPosition, kTipSize);
  ui::Rect(box).SetPivot({0.5f, 0.5f});
  ui::AddShape(box, engine::Color::white(), Shape::Pill);
  auto* tutorial = box->AddComponent<Varko::UI::TutorialVisuals>();
  tutorial->ownTutorial = ui::AddFreeLabel(box, "", kTipFontSize, ui::kInk);
  tutorial->ownAnim = ui::AddAnimator(box, kTipController);
  // Tips show while the world all but stands still, waiting for the player's press.
  tutorial->ownAnim->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  box->transform().SetLocalScale({0.0f, 0.0f, 1.0f});  // hidden until the first tip
  return tutorial;
}

}  // namespace

LevelHud BuildLevelHud(engine::Transform& canvas) {
  LevelHud built;
  GameObject* hudRoot = ui::Stretch("hud", canvas);
  built.countKeys = BuildKeys(hudRoot->transform());
  built.countProgress = BuildProgress(hudRoot->transform());
  built.countCoins = BuildCoins(hudRoot->transform());
  built.tutorial = BuildTip(hudRoot->transform());
  built.win = BuildWinWindow(canvas);
  built.lose = BuildLoseWindow(canvas);
  built.win->balanceChip = built.countCoins->transform().Parent();
  // Below the windows the canvas holds already: those ask before a level starts.
  hudRoot->transform().SetSiblingIndex(0);
  built.win->transform().SetSiblingIndex(1);
  built.lose->transform().SetSiblingIndex(2);
  built.settingsGear = BuildSettingsGear(hudRoot->transform());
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

void BuildLevelFlow(LevelSceneParts& parts) {
  engine::Transform& canvas = parts.canvas->transform();
  const LevelHud hud = BuildLevelHud(canvas);
  parts.levelPanel = BuildLevelPanel(hud, canvas);
  parts.levelPanel->windowLoader = parts.windowLoader;
  // The wardrobe and chest windows join the window set, above its backdrop.
  Varko::UI::Panels::LevelPanel& panel = *parts.levelPanel;
  engine::Transform& windows = parts.windowLoader ? parts.windowLoader->transform() : canvas;
  panel.rewards = BuildLevelRewards(windows, *canvas.Find("hud"), hud.countCoins, hud.countKeys);
  panel.rewards->windowLoader = parts.windowLoader;
  if (parts.windowLoader) BuildSettingsWindow(*hud.settingsGear, *parts.windowLoader);
}

}  // namespace content

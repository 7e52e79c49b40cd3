/*
 * Builds the windows shown at the end of a level, one for a win and one for a loss. BuildWindow
 * makes the common part, a backdrop and a panel that start switched off, and each builder then
 * finds the panel by name and fills it. Last, the window object gets its controller component,
 * which is handed the labels, animator and other parts it drives, and the button's click is tied
 * to its Dismiss. The playing itself, such as popping stars or rolling digits, is left to those
 * components.
 */
#include "content/templates/ResultWindows.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/templates/FlyingCoinTemplate.h"
#include "content/templates/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimStopAction.h"
#include "game/core/ModalBackdrop.h"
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
constexpr int kTitleFontSize = ui::kWindowStyle.titleSize;
constexpr int kBodyFontSize = ui::kWindowStyle.bodySize;
constexpr int kProgressFontSize = 100;
constexpr int kRewardFontSize = 200;  // the biggest text on screen
constexpr int kButtonFontSize = ui::kWindowStyle.buttonTextSize;
constexpr Vector2 kButtonSize{580.0f, ui::kWindowStyle.buttonHeight};
constexpr engine::Color kReward = engine::Color::FromHex(0xF2A007);
constexpr engine::Color kMuted = engine::Color::FromHex(0x6B7190);
constexpr engine::Color kClaim = engine::Color::FromHex(0x2FBF62);
constexpr engine::Color kRetry = engine::Color::FromHex(0x3C8CF0);
constexpr float kRewardRollSeconds = 1.0f;
// Where the reward coins appear around the window's centre, in world units (screen pixels).
constexpr Vector2 kCoinOffsetLimits{25.0f, 60.0f};

// Stars: five rounded rays round a hub, gold when earned, a pale grey when not.
constexpr float kStarSize = 130.0f;
constexpr float kStarSpacing = 170.0f;
constexpr float kStarRise = 18.0f;  // the middle one sits a little higher
constexpr engine::Color kStarLit = engine::Color::FromHex(0xFFC629);
constexpr engine::Color kStarDim = engine::Color::FromHex(0xDCE0EA);
constexpr float kStarPopInterval = 0.25f;
constexpr int kSparks = 8;
// Clear of the star: a spark's inner edge is at 80 - 11 = 69, while the rays reach 67.6 from the
// centre.
constexpr float kSparkRadius = 80.0f;
constexpr float kSparkSize = 22.0f;

constexpr const char* kWinController = "animations/LevelWin.json";
constexpr const char* kLoseController = "animations/LevelLose.json";

// A window object covering the canvas: a backdrop and a white panel, both shown by its animator.
GameObject* BuildWindow(const std::string& name, engine::Transform& canvas, float panelHeight, const char* title) {
  // This object stays active while its two children are off, so the animator and controller added
  // to it later sit on a live object.
  GameObject* window = ui::Stretch(name, canvas);
  GameObject* backdrop = ui::Stretch("backdrop", window->transform());
  backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);  // keeps clicks off what lies below
  window->AddComponent<TAK::ModalBackdrop>();                   // and presses off the climber
  // Both window builders look this child up by the name "panel" and use the result unchecked, so a
  // new name has to be changed there too.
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
  // y is the gap between the bottom edges of the panel and the button, as both anchor and pivot
  // are at the bottom.
  GameObject* object = ui::Place(name, panel, {0.5f, 0.0f}, {0.0f, y}, kButtonSize);
  ui::Rect(object).SetPivot({0.5f, 0.0f});
  auto* image = ui::AddShape(object, color, Shape::Pill);
  // AddShape makes shapes that let clicks through, so the button's face has to take them again.
  image->SetRaycastTarget(true);
  auto* button = object->AddComponent<engine::Button>();
  ui::AddFreeLabel(ui::Stretch("label", object->transform()), caption, kButtonFontSize, engine::Color::white());
  return button;
}

GameObject* BuildStar(const std::string& name, engine::Transform& panel, Vector2 at) {
  GameObject* star = ui::Place(name, panel, {0.5f, 0.5f}, at, {kStarSize, kStarSize});
  for (int ray = 0; ray < 5; ++ray) {
    GameObject* arm = ui::Place("ray" + std::to_string(ray), star->transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {0.3f * kStarSize, 0.52f * kStarSize});
    // With the pivot at its inner end, a ray turns about the star's centre and points outwards;
    // five steps of 72 degrees close the circle.
    ui::Rect(arm).SetPivot({0.5f, 0.0f});
    arm->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 72.0f * static_cast<float>(ray)));
    // Rays and hub start dim; the win window is given both colours to light them with.
    ui::AddShape(arm, kStarDim, Shape::RoundedRectangle, 0.12f * kStarSize);
  }
  // Added after the rays, so it covers the middle where they meet.
  ui::AddShape(ui::Place("hub", star->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.56f * kStarSize, 0.56f * kStarSize}),
                kStarDim, Shape::Pill);
  return star;
}

// A ring of sparks where a star sits, hidden until the star pops.
GameObject* BuildSparks(const std::string& name, engine::Transform& panel, Vector2 at) {
  GameObject* ring = ui::Place(name, panel, {0.5f, 0.5f}, at, {kStarSize, kStarSize});
  for (int i = 0; i < kSparks; ++i) {
    // The half step keeps sparks off the vertical and horizontal axes: with eight they stand at
    // 22.5, 67.5 degrees and so on, the first at about (73.9, 30.6).
    const float a = 2.0f * engine::Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(kSparks);
    ui::AddShape(ui::Place("spark" + std::to_string(i), ring->transform(), {0.5f, 0.5f},
                           {std::cos(a) * kSparkRadius, std::sin(a) * kSparkRadius}, {kSparkSize, kSparkSize}),
                 kStarLit, Shape::Pill);
  }
  // The whole ring is switched off at its parent, so one call brings all its sparks back.
  ring->SetActive(false);
  return ring;
}

}  // namespace

Varko::UI::LevelWin* BuildWinWindow(engine::Transform& canvas) {
  constexpr float kHeight = 1000.0f;
  GameObject* window = BuildWindow("win", canvas, kHeight, "LEVEL COMPLETE!");
  engine::Transform& panel = window->transform().Find("panel")->gameObject().transform();
  // Parallel lists: entry i of both belongs to the same star, so they must be filled in step.
  std::vector<engine::Ref<GameObject>> stars, sparks;
  for (int i = 0; i < 3; ++i) {
    // i - 1 puts the stars at -170, 0 and 170; the middle one is raised from 245 to 263. The
    // sparks share the point, so they burst round their own star.
    const Vector2 at{kStarSpacing * static_cast<float>(i - 1), 245.0f + (i == 1 ? kStarRise : 0.0f)};
    stars.emplace_back(BuildStar("star" + std::to_string(i + 1), panel, at));
    sparks.emplace_back(BuildSparks("sparks" + std::to_string(i + 1), panel, at));
  }
  ui::PlaceCoin("rewardIcon", panel, {0.5f, 0.5f}, {0.0f, 95.0f}, 120.0f);
  GameObject* reward = ui::Place("counter", panel, {0.5f, 0.5f}, {0.0f, -85.0f}, {kPanelWidth, 220.0f});
  // Coins set off near the panel's right edge, on their way up to the balance chip past the
  // title's end.
  GameObject* coinOrigin = ui::Place("coinOrigin", panel, {1.0f, 0.5f}, {-40.0f, 95.0f}, {10.0f, 10.0f});
  // They fly in a layer drawn first on the panel: the title, whose end they pass, stays on top.
  GameObject* coinLayer = ui::Stretch("coinLayer", panel);
  // Index 0 moves the layer behind everything else on the panel, though it was made after the
  // title, stars and reward.
  coinLayer->transform().SetSiblingIndex(0);
  auto* rewardText = ui::AddFreeLabel(reward, "0", kRewardFontSize, kReward);
  auto* digits = reward->AddComponent<CustomComponents::CounterDigits>();
  // The digits component changes the label's text over this time, so the "0" above is just the
  // starting text.
  digits->duration = kRewardRollSeconds;
  digits->textComponent = rewardText;
  engine::Button* claim = BuildButton("claimButton", panel, 70.0f, kClaim, "CLAIM");

  // The balance chip is not set here: it belongs to the HUD, and BuildLevelHud assigns it once
  // both exist.
  auto* win = window->AddComponent<Varko::UI::LevelWin>();
  win->ownAnim = ui::AddAnimator(window, kWinController);
  win->counter = digits;
  // Placed on the same object as the animator, and handed to the controller so that it can follow
  // the animation's events.
  win->animEvents = window->AddComponent<TAK::Common::AnimStopAction>();
  win->coinPrefab = engine::Resources::LoadTemplate(kFlyingCoinTemplatePath);
  win->coinOffsetLimits = kCoinOffsetLimits;
  // The start point and the layer are separate objects: one says where coins appear, the other
  // what they are drawn under.
  win->coinOrigin = &coinOrigin->transform();
  win->coinLayer = &coinLayer->transform();
  // Passed in the order built, left to right, so index 0 is the left star in both lists.
  win->stars = stars;
  win->starSparks = sparks;
  win->starLit = kStarLit;
  win->starDim = kStarDim;
  win->starPopInterval = kStarPopInterval;
  // Connected at the end because the listener needs the finished component; the button holds no
  // logic of its own.
  claim->onClick().AddListener(win, &Varko::UI::LevelWin::Dismiss);
  return win;
}

Varko::UI::LevelLose* BuildLoseWindow(engine::Transform& canvas) {
  constexpr float kHeight = 640.0f;
  GameObject* window = BuildWindow("lose", canvas, kHeight, "LEVEL FAILED");
  // Found even though BuildWindow has already switched the panel off; the children added below
  // stay hidden with it until it is shown.
  engine::Transform& panel = window->transform().Find("panel")->gameObject().transform();
  // "0 %" is a starting text; the label is passed to the controller below, while the line under it
  // is fixed and completes the sentence.
  auto* progress = ui::AddFreeLabel(ui::Place("progress", panel, {0.5f, 0.5f}, {0.0f, 95.0f}, {kPanelWidth, 120.0f}),
                                 "0 %", kProgressFontSize, kRetry);
  ui::AddFreeLabel(ui::Place("body", panel, {0.5f, 0.5f}, {0.0f, 5.0f}, {kPanelWidth, 70.0f}),
                "of the course. Swing again!", kBodyFontSize, kMuted);
  engine::Button* retry = BuildButton("dismissButton", panel, 70.0f, kRetry, "TRY AGAIN");

  // This controller needs fewer parts than the win window's: an animator, one label and the
  // button's click.
  auto* lose = window->AddComponent<Varko::UI::LevelLose>();
  lose->ownAnim = ui::AddAnimator(window, kLoseController);
  lose->progressText = progress;
  retry->onClick().AddListener(lose, &Varko::UI::LevelLose::Dismiss);
  return lose;
}

}  // namespace content

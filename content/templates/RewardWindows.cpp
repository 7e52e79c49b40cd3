/*
 * Builds the reward side of a level's UI and wires it into one LevelRewards component.
 * BuildLevelRewards is the entry point: it puts the wardrobe button and the best-result chip on
 * the HUD, then has BuildWardrobe and BuildChest create their windows under a second parent. Both
 * windows start from Window, which makes the hidden frame and hands back the panel to fill. The
 * builders create objects and store pointers in component fields; no press handlers are attached
 * here. Lists filled in the same loop share an index, so entry i of one belongs with entry i of
 * the others.
 */
#include "content/templates/RewardWindows.h"

#include <string>

#include "content/templates/LookPicture.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ModalBackdrop.h"
#include "game/level_ui/ChestWindow.h"
#include "game/level_ui/LevelRewards.h"
#include "game/level_ui/WardrobeWindow.h"
#include "game/player/LookParts.h"
#include "game/player/WardrobeCatalog.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using Shape = engine::Image::Shape;

constexpr float kMargin = 40.0f;
constexpr Vector2 kHudButton{150.0f, 150.0f};
constexpr Vector2 kBestAt{0.0f, -150.0f};  // under the progress bar
constexpr Vector2 kBestSize{520.0f, 70.0f};
constexpr int kBestFont = 40;
constexpr float kStarSize = 34.0f;
constexpr engine::Color kStarLit = engine::Color::FromHex(0xFFC21F);
// White at 30% opacity, so a dim star takes on some of the chip's colour behind it.
constexpr engine::Color kStarDim = engine::Color::FromHex(0xFFFFFF, 0.3f);
// Panel width, title size, button height and button colours come from the shared window style, so
// a change there reaches these windows too.
constexpr float kPanelWidth = ui::kWindowStyle.panelWidth;
constexpr int kTitleFont = ui::kWindowStyle.titleSize;
constexpr int kNameFont = 56;
constexpr int kCellFont = 38;
constexpr int kButtonFont = ui::kWindowStyle.buttonTextSize;
constexpr Vector2 kButton{560.0f, ui::kWindowStyle.buttonHeight};
constexpr engine::Color kGo = ui::kWindowStyle.goButton;
constexpr engine::Color kQuiet = ui::kWindowStyle.quietButton;
constexpr engine::Color kCell = engine::Color::FromHex(0xF1F3FA);
// Translucent, so the look's own colour still shows through the lock.
constexpr engine::Color kLock = engine::Color::FromHex(0x1E2440, 0.55f);
constexpr engine::Color kChestWood = engine::Color::FromHex(0xB0652A);
constexpr engine::Color kChestLid = engine::Color::FromHex(0x8A4A1A);
constexpr engine::Color kChestBand = engine::Color::FromHex(0xFFC629);
constexpr engine::Color kWardrobeBadge = engine::Color::FromHex(0xFF8A3D);

// A window covering the canvas: a clear backdrop that catches presses beside the panel, and the
// white panel with its title, inactive until presented.
GameObject* Window(const std::string& name, engine::Transform& canvas, float height, const char* title,
                   engine::Transform*& panel) {
  // The backdrop goes in before the panel, and both are children of the window object, so
  // switching that one object shows or hides them together.
  GameObject* window = ui::Stretch(name, canvas);
  GameObject* catcher = ui::Stretch("catcher", window->transform());
  ui::AddImage(catcher, {0.0f, 0.0f, 0.0f, 0.0f});  // keeps clicks off what lies below
  window->AddComponent<TAK::ModalBackdrop>();        // and presses on it or the panel off the climber
  GameObject* body = ui::Place("panel", window->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, height});
  ui::AddRounded(body, ui::kWindowStyle.panel, ui::kWindowStyle.cornerRadius);
  GameObject* heading = ui::Place("title", body->transform(), {0.5f, 1.0f}, {0.0f, -80.0f}, {kPanelWidth, 110.0f});
  ui::AddFreeLabel(heading, title, kTitleFont, ui::kInk);
  // This happens before the callers add their window component, so that component joins an
  // inactive object and has its fields filled in afterwards.
  window->SetActive(false);
  // Content belongs on the panel, not on the returned window, whose rectangle is the whole canvas.
  panel = &body->transform();
  return window;
}

// A pill button whose centre lies at `at`, measured from `anchor` on the parent. `label` is an
// optional output: pass nullptr when the caption stays fixed, as DONE and TAKE do.
engine::Button* Button(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 at, Vector2 size,
                       engine::Color color, const std::string& caption, engine::Color ink, engine::Text** label) {
  GameObject* object = ui::Place(name, parent, anchor, at, size);
  ui::Rect(object).SetPivot({0.5f, 0.5f});
  ui::AddPill(object, color);
  auto* button = object->AddComponent<engine::Button>();
  engine::Text* text = ui::AddFreeLabel(ui::Stretch("label", object->transform()), caption, kButtonFont, ink);
  if (label) *label = text;
  return button;
}

// A star of two squares, one turned by 45 degrees, at `at` from the right edge's middle.
GameObject* Star(engine::Transform& parent, Vector2 at) {
  GameObject* star = ui::Place("star", parent, {1.0f, 0.5f}, at, {kStarSize, kStarSize});
  ui::Rect(star).SetPivot({0.5f, 0.5f});
  // A square looks the same after a quarter turn, so a second one at 45 degrees adds four more
  // corners and gives eight points. The colour sits on these two children; the returned star
  // object has no image of its own.
  for (const float turn : {0.0f, 45.0f}) {
    GameObject* square = ui::Stretch("square", star->transform());
    square->transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    ui::AddShape(square, kStarLit, Shape::RoundedRectangle, 3.0f);
  }
  return star;
}

// A hanger of three pills, the wardrobe's mark on its HUD button.
void HangerMark(engine::Transform& button) {
  const engine::Color white = engine::Color::white();
  ui::AddShape(ui::Place("hook", button, {0.5f, 0.5f}, {0.0f, 26.0f}, {26.0f, 26.0f}), white, Shape::Pill);
  GameObject* left = ui::Place("left", button, {0.5f, 0.5f}, {-24.0f, -8.0f}, {70.0f, 12.0f});
  // The arms lean by opposite angles to meet in the middle. Half of 70 at 28 degrees is about 31
  // across and 16 up, so this arm runs from about (-55, -24) to (7, 8): the outer end rests by the
  // bar at -26, the inner end crosses the other arm under the hook.
  left->transform().SetLocalEulerAngles({0.0f, 0.0f, 28.0f});
  ui::AddShape(left, white, Shape::Pill);
  GameObject* right = ui::Place("right", button, {0.5f, 0.5f}, {24.0f, -8.0f}, {70.0f, 12.0f});
  right->transform().SetLocalEulerAngles({0.0f, 0.0f, -28.0f});
  ui::AddShape(right, white, Shape::Pill);
  ui::AddShape(ui::Place("bar", button, {0.5f, 0.5f}, {0.0f, -26.0f}, {100.0f, 12.0f}), white, Shape::Pill);
}

// Adds one cell per catalogue look, in catalogue order, so a cell's index is also the look's
// index. Names, prices and the action caption start empty, and every cell is built with its lock;
// the component holds pointers to all of them.
Varko::UI::WardrobeWindow* BuildWardrobe(engine::Transform& canvas, Varko::UI::CoinCounter* coins) {
  // The height does not follow the catalogue. Ten looks fill two rows; a third would be centred at
  // -408 and reach down to -498, into the action button centred at -460, so a longer catalogue
  // needs a new layout.
  constexpr float kHeight = 1500.0f;
  constexpr int kColumns = 5;
  constexpr Vector2 kCellSize{156.0f, 180.0f};
  constexpr float kCellGap = 14.0f;
  engine::Transform* panel = nullptr;
  GameObject* object = Window("wardrobeWindow", canvas, kHeight, "WARDROBE", panel);
  auto* window = object->AddComponent<Varko::UI::WardrobeWindow>();
  window->coins = coins;
  window->preview = BuildLookPicture(*panel, {0.0f, 360.0f}, 420.0f);
  GameObject* name = ui::Place("name", *panel, {0.5f, 0.5f}, {0.0f, 110.0f}, {kPanelWidth, 80.0f});
  window->nameLabel = ui::AddFreeLabel(name, "", kNameFont, ui::kInk);
  const auto& looks = Player::WardrobeCatalog::Instance().Looks;
  for (size_t i = 0; i < looks.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Columns are centred on the panel and rows go downwards. The step is 156 + 14 = 170 across
    // and 180 + 14 = 194 down, so look 0 sits at (-340, -20) and look 7 (column 2, row 1) at (0,
    // -214).
    const Vector2 at{(column - (kColumns - 1) * 0.5f) * (kCellSize.x + kCellGap), -20.0f - row * (kCellSize.y + kCellGap)};
    GameObject* cell = ui::Place("look" + std::to_string(i), *panel, {0.5f, 0.5f}, at, kCellSize);
    ui::Rect(cell).SetPivot({0.5f, 0.5f});
    ui::AddRounded(cell, kCell, 24.0f);
    window->cells.emplace_back(cell->AddComponent<engine::Button>());
    const engine::Color body = Player::LookColor(looks[i].Body, ui::kCoinGold);
    GameObject* swatch = ui::Place("swatch", cell->transform(), {0.5f, 1.0f}, {0.0f, -62.0f}, {96.0f, 96.0f});
    ui::Rect(swatch).SetPivot({0.5f, 0.5f});
    // A pill on a square rectangle comes out as a disc.
    ui::AddShape(swatch, body, Shape::Pill);
    const engine::Color mark = Player::LookColor(looks[i].HatColor, engine::Color::white());
    ui::AddShape(ui::Place("mark", swatch->transform(), {0.5f, 1.0f}, {0.0f, -6.0f}, {44.0f, 22.0f}), mark, Shape::Pill);
    // The lock fills the swatch with the same shape, so its tint matches the disc's edge. The
    // shackle and case are its children, which lets one stored object stand for the whole lock.
    // The price is a child of the cell instead, outside the lock.
    GameObject* lock = ui::Stretch("lock", swatch->transform());
    ui::AddShape(lock, kLock, Shape::Pill);
    // The shackle spans -5 to 29 and the case below spans -24 to 8, so they overlap and read as
    // one white padlock.
    ui::AddShape(ui::Place("shackle", lock->transform(), {0.5f, 0.5f}, {0.0f, 12.0f}, {30.0f, 34.0f}),
                 engine::Color::white(), Shape::Pill);
    ui::AddShape(ui::Place("case", lock->transform(), {0.5f, 0.5f}, {0.0f, -8.0f}, {44.0f, 32.0f}),
                 engine::Color::white(), Shape::RoundedRectangle, 6.0f);
    window->locks.emplace_back(lock);
    GameObject* label = ui::Place("price", cell->transform(), {0.5f, 0.0f}, {0.0f, 8.0f}, {kCellSize.x, 50.0f});
    window->cellLabels.emplace_back(ui::AddFreeLabel(label, "", kCellFont, ui::kInk));
  }
  // Button writes through a plain engine::Text**, so the label passes through this local before it
  // goes into the window's field.
  engine::Text* action = nullptr;
  window->actionButton = Button("actionButton", *panel, {0.5f, 0.0f}, {0.0f, 290.0f}, kButton, kGo, "", engine::Color::white(), &action);
  window->actionLabel = action;
  window->closeButton = Button("closeButton", *panel, {0.5f, 0.0f}, {0.0f, 120.0f}, kButton, kQuiet, "DONE",
                               ui::kInk, nullptr);
  return window;
}

Varko::UI::ChestWindow* BuildChest(engine::Transform& canvas, Varko::UI::CoinCounter* coins) {
  constexpr float kHeight = 800.0f;
  constexpr Vector2 kChest{230.0f, 200.0f};
  engine::Transform* panel = nullptr;
  GameObject* object = Window("chestWindow", canvas, kHeight, "KEY CHEST!", panel);
  auto* window = object->AddComponent<Varko::UI::ChestWindow>();
  window->coins = coins;
  GameObject* hint = ui::Place("hint", *panel, {0.5f, 1.0f}, {0.0f, -190.0f}, {kPanelWidth, 70.0f});
  ui::AddFreeLabel(hint, "Three keys! Open a chest.", 46, ui::kInk);
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -270, 0 and 270. With chests 230 wide that leaves 40 between neighbours, or
    // 24 between the wider lids.
    GameObject* chest = ui::Place("chest" + std::to_string(i), *panel, {0.5f, 0.5f}, {(i - 1) * 270.0f, 0.0f}, kChest);
    ui::Rect(chest).SetPivot({0.5f, 0.5f});
    ui::AddRounded(chest, kChestWood, 22.0f);
    window->chests.emplace_back(chest->AddComponent<engine::Button>());
    // Centred 40 below the chest's top edge and 90 tall, the lid rises 5 above the chest and
    // covers its upper 85; it also overhangs 8 on both sides.
    GameObject* lid = ui::Place("lid", chest->transform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {kChest.x + 16.0f, 90.0f});
    ui::Rect(lid).SetPivot({0.5f, 0.5f});
    ui::AddShape(lid, kChestLid, Shape::RoundedRectangle, 26.0f);
    ui::AddShape(ui::Place("band", lid->transform(), {0.5f, 0.0f}, {0.0f, 0.0f}, {44.0f, 64.0f}), kChestBand,
                 Shape::RoundedRectangle, 8.0f);
    window->lids.emplace_back(lid);
    GameObject* prize = ui::Place("prize", chest->transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {kChest.x, 80.0f});
    // Empty at first, so no prize can be read until text is set.
    window->prizeLabels.emplace_back(ui::AddFreeLabel(prize, "", 48, engine::Color::white()));
  }
  window->takeButton = Button("takeButton", *panel, {0.5f, 0.0f}, {0.0f, 130.0f}, kButton, kGo, "TAKE",
                              engine::Color::white(), nullptr);
  return window;
}

}  // namespace

// `coins` goes to both windows and `keys` to the LevelRewards itself; neither counter is created
// here.
Varko::UI::LevelRewards* BuildLevelRewards(engine::Transform& windows, engine::Transform& hud,
                                           Varko::UI::CoinCounter* coins, Varko::UI::KeyCounter* keys) {
  // A zero-sized holder for the component. The button and chip are its siblings under `hud`, not
  // its children, so moving or hiding this object leaves them as they are.
  GameObject* object = ui::Place("levelRewards", hud, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* rewards = object->AddComponent<Varko::UI::LevelRewards>();
  rewards->countKeys = keys;
  GameObject* button = ui::Place("wardrobeButton", hud, {0.0f, 0.0f}, {kMargin, kMargin}, kHudButton);
  ui::AddPill(button, kWardrobeBadge);
  rewards->wardrobeButton = button->AddComponent<engine::Button>();
  HangerMark(button->transform());
  GameObject* best = ui::Place("best", hud, {0.5f, 1.0f}, kBestAt, kBestSize);
  ui::Rect(best).SetPivot({0.5f, 0.5f});
  ui::AddChip(best);
  rewards->bestChip = best;
  GameObject* label = ui::Place("label", best->transform(), {0.0f, 0.5f}, {30.0f, 0.0f}, {300.0f, kBestSize.y});
  rewards->bestLabel = ui::AddFreeLabel(label, "", kBestFont, engine::Color::white(), engine::TextAnchor::MiddleLeft);
  // Offsets are -150, -94 and -38 from the chip's right edge. On a chip 520 wide the 34-unit stars
  // cover 353 to 499 from the left, with 22 between them; a longer label or a fourth star has to
  // fit around that.
  for (int i = 0; i < 3; ++i) rewards->bestStars.emplace_back(Star(best->transform(), {-150.0f + i * 56.0f, 0.0f}));
  // The stars are built lit; both colours are passed on so the component can use the same pair.
  rewards->starLit = kStarLit;
  rewards->starDim = kStarDim;
  rewards->wardrobeWindow = BuildWardrobe(windows, coins);
  rewards->chestWindow = BuildChest(windows, coins);
  return rewards;
}

}  // namespace content

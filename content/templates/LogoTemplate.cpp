/*
 * Builds the boot logo in code and registers the builder under a template path. The lambda makes
 * one root and fills it from back to front: sky, glow, far and near towers, the climber on its
 * ring, then the shadow, wordmark and tagline. Siblings made later are drawn on top, so the order
 * of the calls is the order of the layers. The animator goes on the root, above the objects it is
 * to move, with the event relay beside it.
 */
#include "content/templates/LogoTemplate.h"

#include "content/templates/ClimberFace.h"
#include "content/templates/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimStopAction.h"

namespace content {

namespace {

constexpr const char* kController = "animations/LoaderLogo.json";

// The brand's morning sky and its skyline, deeper towards the street.
constexpr engine::Color kSky{0.25f, 0.53f, 0.93f, 1.0f};
constexpr engine::Color kGlow{1.0f, 1.0f, 1.0f, 0.10f};
// kSky under the ten per cent white of kGlow, worked out by hand: red 0.25 * 0.9 + 0.1 = 0.325,
// green 0.577, blue 0.937. It has to be worked out again whenever kSky or kGlow changes, or the
// ring's hole shows as a disc of the wrong blue.
constexpr engine::Color kSkyInGlow{0.325f, 0.577f, 0.937f, 1.0f};  // the sky seen through the glow
constexpr engine::Color kFarSkyline{0.42f, 0.66f, 0.96f, 1.0f};
constexpr engine::Color kNearSkyline{0.16f, 0.35f, 0.74f, 1.0f};
constexpr engine::Color kLitWindow{1.0f, 0.90f, 0.55f, 1.0f};
constexpr engine::Color kRing{1.0f, 0.95f, 0.72f, 1.0f};
constexpr engine::Color kWordmark = engine::Color::white();
constexpr engine::Color kWordmarkShadow{0.08f, 0.17f, 0.42f, 0.45f};

constexpr engine::Vector2 kRingAt{0.0f, 340.0f};  // from the screen's centre, behind every window
constexpr float kRingSize = 120.0f;
constexpr float kRingHole = 62.0f;
constexpr float kRopeLength = 230.0f;
constexpr float kRopeWidth = 22.0f;
constexpr float kBodySize = 190.0f;
constexpr int kWordmarkSize = 180;
constexpr engine::Vector2 kWordmarkAt{0.0f, -205.0f};
constexpr engine::Vector2 kShadowOffset{6.0f, -10.0f};
constexpr int kTaglineSize = 54;
constexpr engine::Vector2 kTaglineAt{0.0f, -345.0f};

struct Tower {
  float x, width, height;
};
// Towers stand on the bottom edge, x from the centre.
constexpr Tower kFarTowers[] = {{-470, 190, 480}, {-300, 150, 560}, {-120, 210, 420}, {80, 170, 520},
                                {250, 200, 440},  {430, 180, 580},  {600, 160, 400},  {-640, 170, 380}};
// Lower than the far row (200 to 370 against 380 to 580), so the far roofs still show above these.
constexpr Tower kNearTowers[] = {{-420, 230, 300}, {-180, 200, 370}, {30, 240, 260},  {270, 210, 340},
                                 {500, 240, 280},  {-640, 200, 240}, {700, 220, 220}};

void AddTowers(engine::Transform& parent, const char* row, const Tower* towers, int count, engine::Color color,
               bool litWindows) {
  for (int i = 0; i < count; ++i) {
    const Tower& t = towers[i];
    engine::GameObject* tower = ui::Object(std::string(row) + std::to_string(i), &parent);
    engine::RectTransform& rect = ui::Rect(tower);
    // Anchor and pivot both sit at the bottom centre, so x counts from the middle of the screen
    // and a tower grows upwards from the edge whatever its height.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({t.width, t.height});
    rect.SetAnchoredPosition({t.x, 0.0f});
    ui::AddImage(tower, color);
    if (!litWindows) continue;
    // Two columns of lit windows near the top of each near tower.
    for (int w = 0; w < 4; ++w) {
      engine::GameObject* window = ui::Object("window" + std::to_string(w), &tower->transform());
      // The parity of w picks the column and w / 2 the row; a tower 230 wide has its columns at
      // -50.6 and 50.6.
      const float x = (w % 2 == 0 ? -0.22f : 0.22f) * t.width;
      // Counted from the tower's centre: a tower 300 high gets rows at 80 and 0. The lower row's
      // bottom edge lies 172 below the roof, so a lit tower must be taller than that to hold its
      // windows.
      const float y = t.height * 0.5f - 70.0f - static_cast<float>(w / 2) * 80.0f;
      ui::Place(window, {x, y}, {34.0f, 44.0f});
      ui::AddRounded(window, kLitWindow, 6.0f);
    }
  }
}

engine::GameObject* Circle(const char* name, engine::Transform* parent, engine::Vector2 at, float size, engine::Color color) {
  engine::GameObject* circle = ui::Object(name, parent);
  ui::Place(circle, at, {size, size});
  // A pill with equal sides is a circle.
  ui::AddPill(circle, color);
  return circle;
}

// The climber hanging from its ring: "Mark" holds the ring, "Mark/Swing" turns about the ring's
// centre and carries the tail and the body.
void AddMark(engine::Transform& parent) {
  engine::GameObject* mark = ui::Object("Mark", &parent);
  ui::Place(mark, kRingAt, {kRingSize, kRingSize});
  engine::GameObject* swing = ui::Object("Swing", &mark->transform());
  // A box of no size at the ring's centre: it serves as the pivot, and whatever hangs below it
  // swings in an arc when it turns.
  ui::Place(swing, {0.0f, 0.0f}, {0.0f, 0.0f});
  engine::GameObject* rope = ui::Object("Tail", &swing->transform());
  // Centred half its length down, so the tail's upper end lies on the pivot.
  ui::Place(rope, {0.0f, -kRopeLength * 0.5f}, {kRopeWidth, kRopeLength});
  ui::AddPill(rope, kClimberColor);
  // -230 - 79.8 = -309.8. A body 190 across centred there reaches up to about -215, covering the
  // last 15 units of the tail so that no gap shows as they swing.
  const float bodyY = -kRopeLength - kBodySize * 0.42f;
  AddClimberFace(&swing->transform(), "Body", {0.0f, bodyY}, kBodySize);
  // The ring over the tail's end, drawn last.
  Circle("Ring", &mark->transform(), {0.0f, 0.0f}, kRingSize, kRing);
  // An opaque disc in place of a real hole; it also hides the tail's upper end, which starts at
  // this very centre.
  Circle("RingHole", &mark->transform(), {0.0f, 0.0f}, kRingHole, kSkyInGlow);
}

}  // namespace

void RegisterLogoTemplate() {
  engine::Resources::RegisterTemplate(kLogoTemplatePath, [] {
    engine::GameObject* root = ui::Object("Logo", nullptr);
    ui::Stretch(root);

    engine::GameObject* sky = ui::Object("Sky", &root->transform());
    ui::Stretch(sky);
    ui::AddImage(sky, kSky);
    // Its radius of 750 takes in the ring, 90 units above its centre, which is what makes
    // kSkyInGlow the right colour for the hole.
    Circle("Glow", &root->transform(), {0.0f, 250.0f}, 1500.0f, kGlow);
    engine::GameObject* skyline = ui::Object("Skyline", &root->transform());
    ui::Stretch(skyline);
    AddTowers(skyline->transform(), "far", kFarTowers, static_cast<int>(std::size(kFarTowers)), kFarSkyline, false);
    AddTowers(skyline->transform(), "near", kNearTowers, static_cast<int>(std::size(kNearTowers)), kNearSkyline, true);

    AddMark(root->transform());

    const std::string name = engine::Application::ProductName();
    engine::GameObject* shadow = ui::Object("WordmarkShadow", &root->transform());
    // Made before the wordmark so that it lies beneath, with the same text, type size and box;
    // only the offset and colour differ.
    ui::Place(shadow, kWordmarkAt + kShadowOffset, {1080.0f, 260.0f});
    ui::AddLineLabel(shadow, name, kWordmarkSize, kWordmarkShadow);
    engine::GameObject* wordmark = ui::Object("Wordmark", &root->transform());
    ui::Place(wordmark, kWordmarkAt, {1080.0f, 260.0f});
    ui::AddLineLabel(wordmark, name, kWordmarkSize, kWordmark);
    engine::GameObject* tagline = ui::Object("Tagline", &root->transform());
    ui::Place(tagline, kTaglineAt, {1000.0f, 100.0f});
    ui::AddLabel(tagline, "Swing. Fly. Climb.", kTaglineSize, kWordmark);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(kController);
    root->AddComponent<TAK::Common::AnimStopAction>();
    return root;
  });
}

}  // namespace content

/*
 * Builds the finisher from simple shapes: floors with windows, traps, a ladder and a side panel, a
 * roof piece with a crown, and a lobby that hangs below the building's origin. Floor and Top each
 * assemble a new object tree, add the game components and store in their fields the parts they
 * work with. A floor template is registered when its height is first asked for, the top through
 * RegisterFinisherTemplates, while the lobby is built straight into the given building. Width runs
 * along z, height along y, and x points out of the facade.
 */
#include "content/world/FinisherTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/PhysicsLayers.h"
#include "content/meshes/SpikeMesh.h"
#include "content/templates/UiKit.h"
#include "content/world/WorldShapes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimStopAction.h"
#include "game/core/StringFormat.h"
#include "game/world/BuildingClimbable.h"
#include "game/world/BuildingLevel.h"
#include "game/world/BuildingRoof.h"
#include "game/world/BuildingTrap.h"
#include "game/world/BuildingWindow.h"

namespace content {

namespace {

using namespace Varko::Environment::Finisher;
using content::world::AddBurst;
using content::world::AddShape;
using content::world::Paint;
using engine::Color;
using engine::Vector3;

constexpr const char* kFloorTemplateFormat = "World/FinisherFloor/{0}";  // by height in hundredths
constexpr const char* kTrapController = "animations/FinisherTrap.json";
constexpr const char* kRoofController = "animations/FinisherRoof.json";

constexpr float kWidth = FinisherLayout::kFacadeWidth;
constexpr float kFront = -0.7f;  // x of the facade
constexpr float kDepth = 9.0f;
constexpr Color kBodyColor{0.95f, 0.93f, 0.89f, 1.0f};
constexpr Color kLedgeColor{0.55f, 0.6f, 0.68f, 1.0f};
constexpr float kLedgeHeight = 0.3f;
// The ledge box is made 0.4 deeper than this and set back, so it spans x -1.1 to -0.3: 0.4 out of
// the facade and 0.4 sunk into the body.
constexpr float kLedgeOut = 0.4f;
constexpr Color kLobbyColor{0.42f, 0.46f, 0.55f, 1.0f};

// Windows: two columns, three rows a floor.
constexpr float kColumnZ = 2.9f;
constexpr float kWindowWidth = 1.7f;
constexpr float kWindowShare = 0.6f;  // of a row's height
constexpr Color kFrameColor{0.25f, 0.29f, 0.36f, 1.0f};
constexpr Color kGlassColor{0.6f, 0.85f, 1.0f, 1.0f};
constexpr float kGlassGlow = 0.35f;
constexpr Color kHoleColor{0.07f, 0.08f, 0.12f, 1.0f};
constexpr Color kShardColor{0.7f, 0.88f, 1.0f, 1.0f};

// Pistons: a black-and-yellow arm that telescopes out of its window with a red spike at the tip,
// a red lamp flashing while it winds up. The trap's trigger covers where the arm reaches: from
// the window's outer edge across the climbing line.
constexpr Color kArmColor{1.0f, 0.8f, 0.05f, 1.0f};
constexpr Color kArmStripes{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Color kSpikeColor{0.92f, 0.12f, 0.1f, 1.0f};
constexpr Color kLampColor{1.0f, 0.15f, 0.1f, 1.0f};
constexpr float kArmThickness = 0.42f;
constexpr float kReach = 4.0f;       // the arm's length at full stretch, from the window's middle
constexpr float kSpikeLength = 0.7f;

constexpr float kLadderZ = 0.0f;
constexpr float kLadderWidth = 1.1f;
constexpr float kRungStep = 0.55f;
constexpr Color kLadderColor{0.42f, 0.46f, 0.54f, 1.0f};

// The side panel: a banner on the right-hand corner. Its colour until the floor is reached; then
// it fades to the floor's colour.
constexpr float kCanvasScale = 0.01f;
// Canvas units, like the corner, the margin and the label size: at the scale of 0.01 the panel is
// 2.6 world units wide.
constexpr float kPanelWidth = 260.0f;
constexpr float kPanelCorner = 40.0f;
constexpr float kPanelMargin = 30.0f;
constexpr Color kPanelColor{0.27f, 0.32f, 0.42f, 1.0f};
constexpr int kLabelSize = 150;
constexpr Color kLabelColor = Color::white();

constexpr Color kConfetti[] = {{1.0f, 0.3f, 0.6f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f}, {0.3f, 0.9f, 1.0f, 1.0f}};
constexpr int kConfettiCount = 40;

// The top piece.
constexpr float kRoofThickness = 0.6f;
constexpr Color kRoofColor{0.36f, 0.4f, 0.5f, 1.0f};
constexpr Color kCrownColor{1.0f, 0.78f, 0.12f, 1.0f};
constexpr float kCrownGlow = 0.35f;
constexpr float kRoofCatch = 1.6f;  // how far above the roof line its trigger reaches
constexpr float kCrownWidth = 5.0f;
constexpr float kCrownHeight = 1.4f;
constexpr int kCrownPoints = 5;
// Places the podium's centre half its width plus 0.5 behind the facade, so its front edge at x
// -1.2 stays inside the building while it waits.
constexpr float kCrownX = kFront - kCrownWidth * 0.5f - 0.5f;
constexpr float kCrownDown = -3.2f;  // hidden; the animation lifts it to its place on the roof
constexpr Color kGemColor{1.0f, 0.35f, 0.6f, 1.0f};

// One burst of paper for a floor or the roof. It returns the object rather than the particle
// system, since the confetti lists hold objects.
engine::GameObject* Confetti(engine::Transform& parent, const std::string& name, Vector3 at, Color color) {
  engine::ParticleSystem* burst = AddBurst(parent, name, color, kConfettiCount, 9.0f, 0.3f, 2.4f);
  burst->transform().SetLocalPosition(at);
  burst->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // upwards
  burst->SetShapeAngle(35.0f);
  burst->SetGravityModifier(0.5f);
  burst->SetColorOverLifetime(Color::white());
  burst->SetSizeOverLifetime(0.8f);
  return &burst->gameObject();
}

// Makes both states of the window, whole and broken, as sibling objects under one BuildingWindow,
// with `at` as the middle of the pane.
BuildingWindow* Window(engine::Transform& floor, int index, Vector3 at, float height) {
  auto* object = engine::GameObject::Create("window" + std::to_string(index), &floor);
  object->transform().SetLocalPosition(at);
  auto* window = object->AddComponent<BuildingWindow>();
  // The frame is 0.16 larger than the pane in both directions, which leaves a border of 0.08 on
  // every side.
  const Vector3 frame{0.1f, height + 0.16f, kWindowWidth + 0.16f};
  const Vector3 pane{0.1f, height, kWindowWidth};

  auto* whole = engine::GameObject::Create("meshWhole", &object->transform());
  AddShape(whole->transform(), "Frame", engine::Meshes::Box(), Paint(kFrameColor), {}, frame);
  // Moved 0.04 out from the frame, so the pane's front face does not coincide with the frame's and
  // flicker.
  AddShape(whole->transform(), "Glass", engine::Meshes::Box(), Paint(kGlassColor, kGlassGlow), {0.04f, 0.0f, 0.0f}, pane);
  AddShape(whole->transform(), "Shine", engine::Meshes::Box(), Paint(Color::white(), 0.6f),
           {0.08f, height * 0.15f, -kWindowWidth * 0.2f}, {0.02f, height * 0.5f, 0.12f}, {-25.0f, 0.0f, 0.0f});

  auto* broken = engine::GameObject::Create("meshBroken", &object->transform());
  AddShape(broken->transform(), "Frame", engine::Meshes::Box(), Paint(kFrameColor), {}, frame);
  AddShape(broken->transform(), "Hole", engine::Meshes::Box(), Paint(kHoleColor), {0.04f, 0.0f, 0.0f}, pane);
  // Jagged glass left in the frame, pointing inwards from its edges.
  const struct {
    // y and z are shares of the pane's height and width, so the shards keep their places at any
    // floor height. The angle turns the spike about x: 180 hangs from the top edge, 0 stands on
    // the bottom, 90 and -90 point inwards from the sides.
    float y, z, angle, size;
  } shards[] = {{0.5f, -0.3f, 180.0f, 0.5f}, {0.5f, 0.45f, 180.0f, 0.35f}, {-0.5f, 0.1f, 0.0f, 0.45f},
                {0.0f, -0.5f, 90.0f, 0.35f}, {0.1f, 0.5f, -90.0f, 0.3f}};
  for (const auto& s : shards) {
    AddShape(broken->transform(), "Shard", SpikeMesh(), Paint(kShardColor, kGlassGlow),
             {0.08f, s.y * height, s.z * kWindowWidth}, {0.04f, s.size * height, 0.25f}, {s.angle, 0.0f, 0.0f});
  }
  window->meshBroken = broken;
  window->meshWhole = whole;
  // Starts the window whole; both mesh fields are filled before this call.
  window->SetBroken(false);
  return window;
}

// Builds the piston pointing towards +z from the middle of its window; `pointsLeft` turns the
// whole object round, so everything below is written for the left-hand column only.
BuildingTrap* Trap(engine::Transform& floor, int index, Vector3 at, bool pointsLeft, float bandHeight) {
  auto* object = engine::GameObject::Create("trap" + std::to_string(index), &floor);
  object->SetLayer(PhysicsLayers::Hazard);
  object->transform().SetLocalPosition(at);
  // The right-hand column punches towards -z: a half turn about x mirrors the course.
  if (pointsLeft) object->transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
  auto* hitbox = object->AddComponent<engine::BoxCollider>();
  hitbox->SetIsTrigger(true);
  const float back = kWindowWidth * 0.5f;
  const float reach = kReach + kSpikeLength;
  hitbox->SetSize({1.0f, bandHeight, reach + back});
  // Behind the origin the box reaches 0.85, half a window; in front 4.7, arm plus spike. It is
  // therefore 5.55 long with its centre at 1.925. From the left column at z -2.9 it covers -3.75
  // to 1.8, past the ladder at 0.
  hitbox->SetCenter({0.0f, 0.0f, (reach - back) * 0.5f});

  auto* piston = engine::GameObject::Create("Piston", &object->transform());
  auto* stretch = engine::GameObject::Create("Reach", &piston->transform());
  engine::Material arm = Paint(kArmColor, 0.2f);
  arm.pattern = engine::SurfacePattern::Stripes;
  arm.patternColor = kArmStripes;
  arm.patternScale = {1.0f, 6.0f};
  // One unit long with its rear end on the parent's origin, so the z scale of "Reach" is the arm's
  // length and the arm grows outwards from the window: at scale 4 it spans 0 to 4.
  AddShape(stretch->transform(), "Arm", engine::Meshes::Box(), arm, {0.0f, 0.0f, 0.5f}, {kArmThickness, kArmThickness, 1.0f});
  // A sibling of "Reach" and not its child, so stretching the arm does not stretch the spike.
  auto* spike = engine::GameObject::Create("Spike", &piston->transform());
  // The quarter turn about x lays the upright spike along +z, the way the arm points.
  AddShape(spike->transform(), "Point", SpikeMesh(), Paint(kSpikeColor, 0.25f), {}, {0.55f, kSpikeLength, 0.55f}, {90.0f, 0.0f, 0.0f});
  auto* lamp = AddShape(piston->transform(), "Warning", engine::Meshes::Sphere(), Paint(kLampColor, 0.9f), {0.2f, 0.0f, -0.25f},
                        {0.3f, 0.3f, 0.3f});
  lamp->transform().SetLocalPosition({0.2f, kArmThickness * 0.5f + 0.1f, 0.0f});

  auto* trap = object->AddComponent<BuildingTrap>();
  trap->ownAnim = object->AddComponent<engine::Animator>();
  trap->ownAnim->SetController(engine::AnimatorController::Load(kTrapController));
  trap->animEvents = object->AddComponent<TAK::Common::AnimStopAction>();
  return trap;
}

// Decoration only: it has no collider, and climbing is detected by the floor's separate
// "climbable" trigger.
void Ladder(engine::Transform& floor, float height) {
  const Vector3 rail{0.12f, height, 0.12f};
  for (float side : {-0.5f, 0.5f}) {
    AddShape(floor, "Rail", engine::Meshes::Box(), Paint(kLadderColor), {kFront + 0.1f, height * 0.5f, kLadderZ + side * kLadderWidth},
             rail);
  }
  // Starting half a step up leaves half a step at both ends when the height is a whole multiple of
  // 0.55, so the spacing then carries on evenly into a floor set on top.
  for (float y = kRungStep * 0.5f; y < height; y += kRungStep) {
    AddShape(floor, "Rung", engine::Meshes::Box(), Paint(kLadderColor), {kFront + 0.1f, y, kLadderZ}, {0.08f, 0.08f, kLadderWidth});
  }
}

// Creates the canvas with panel and label, and hands both to the level through sideImage and
// sideText. The label starts without text.
void SidePanel(engine::Transform& floor, BuildingLevel& level, float height) {
  // The factor 100 undoes kCanvasScale, so the two must change together. A floor 6 high gives 600
  // - 60 = 540 canvas units, which is 5.4 in the world with 0.3 free above and below.
  const float tall = height * 100.0f - kPanelMargin * 2.0f;
  // The panel's inner edge overlaps the facade by 0.2, and the remaining 2.4 of its width stands
  // out past the corner.
  const Vector3 at{kFront + 0.05f, height * 0.5f, kWidth * 0.5f + kPanelWidth * kCanvasScale * 0.5f - 0.2f};
  engine::RectTransform& canvas = ui::AddFacingCanvas("Side", floor, {kPanelWidth, tall}, at, kCanvasScale);

  auto* panel = ui::Object("sideImage", &canvas);
  ui::Rect(panel).SetSizeDelta({kPanelWidth, tall});
  engine::Image* image = ui::AddRounded(panel, kPanelColor, kPanelCorner);
  // The panel is only looked at, so it takes no part in pointer hits.
  image->SetRaycastTarget(false);

  auto* label = ui::Object("sideText", &canvas);
  ui::Rect(label).SetSizeDelta({kPanelWidth, tall});
  level.sideImage = image;
  level.sideText = ui::AddLineLabel(label, "", kLabelSize, kLabelColor);
}

// Origin is the middle of the floor's lower edge: the body fills y 0 to height, so a floor placed
// exactly one height further up joins on without a gap.
engine::GameObject* Floor(float height) {
  auto* root = engine::GameObject::Create("Floor");
  auto* level = root->AddComponent<BuildingLevel>();
  engine::Transform& t = root->transform();
  AddShape(t, "Body", engine::Meshes::Box(), Paint(kBodyColor), {kFront - kDepth * 0.5f, height * 0.5f, 0.0f}, {kDepth, height, kWidth});
  AddShape(t, "Ledge", engine::Meshes::Box(), Paint(kLedgeColor), {kFront + kLedgeOut * 0.5f - 0.2f, kLedgeHeight * 0.5f, 0.0f},
           {kLedgeOut + 0.4f, kLedgeHeight, kWidth + 0.4f});

  // Height of one row. Three rows on a floor 6 high give bands of 2, windows 1.2 tall and middles
  // at 1, 3 and 5.
  const float band = height / BuildingLevel::kWindowsPerSide;
  for (int i = 0; i < 2 * BuildingLevel::kWindowsPerSide; ++i) {
    // The first half of the indices is the left column from the bottom up, the second half the
    // right one.
    const bool right = i >= BuildingLevel::kWindowsPerSide;
    const int row = i % BuildingLevel::kWindowsPerSide;
    const float y = band * (static_cast<float>(row) + 0.5f);
    const float z = right ? kColumnZ : -kColumnZ;
    level->windows.emplace_back(Window(t, i, {kFront + 0.02f, y, z}, band * kWindowShare));
    // Window and trap are added in the same pass, so the same index in both lists means the same
    // opening. Each trigger is a full band high, so the traps of one column cover the floor
    // without gaps.
    level->traps.emplace_back(Trap(t, i, {kFront, y, z}, right, band));
  }

  auto* zone = engine::GameObject::Create("climbable", &t);
  zone->SetLayer(PhysicsLayers::Hazard);
  zone->transform().SetLocalPosition({0.0f, 0.0f, FinisherLayout::kClimbZ});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.0f, height, FinisherLayout::kClimbWidth});
  // Raised by half the height, because the zone's origin lies at the floor's lower edge.
  box->SetCenter({0.0f, height * 0.5f, 0.0f});
  auto* climbable = zone->AddComponent<BuildingClimbable>();
  // Floor and climbable zone point at each other, so either can be reached from the other.
  climbable->ownFloor = level;
  level->climbable = climbable;
  Ladder(t, height);

  SidePanel(t, *level, height);
  level->confetti.emplace_back(Confetti(t, "confettiLeft", {0.3f, height * 0.3f, -kWidth * 0.5f}, kConfetti[0]));
  level->confetti.emplace_back(Confetti(t, "confettiRight", {0.3f, height * 0.3f, kWidth * 0.5f}, kConfetti[1]));
  return root;
}

// Roof piece with its origin on the roof line. Its size does not depend on the floor height, so a
// single template is enough.
engine::GameObject* Top() {
  auto* root = engine::GameObject::Create("Top");
  root->SetLayer(PhysicsLayers::Hazard);
  engine::Transform& t = root->transform();
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.0f, kRoofCatch, kWidth});
  // The trigger starts at the roof line and reaches 1.6 up over the full width, so it does not
  // overlap the floor beneath.
  box->SetCenter({0.0f, kRoofCatch * 0.5f, 0.0f});

  AddShape(t, "Slab", engine::Meshes::Box(), Paint(kRoofColor), {kFront - kDepth * 0.5f, kRoofThickness * 0.5f, 0.0f},
           {kDepth + 0.6f, kRoofThickness, kWidth + 0.6f});
  // The crown waits inside the top floor, behind the facade, until it rises with the climber: a
  // gold podium ringed with points and a gem turning above it.
  auto* crown = engine::GameObject::Create("Crown", &t);
  // Podium, points, gem and attach point all hang on this object, so moving it alone lifts them
  // together.
  crown->transform().SetLocalPosition({0.0f, kCrownDown, 0.0f});
  AddShape(crown->transform(), "Podium", engine::Meshes::Cylinder(), Paint(kCrownColor, kCrownGlow), {kCrownX, 0.0f, 0.0f},
           {kCrownWidth, kCrownHeight, kCrownWidth});
  for (int i = 0; i < kCrownPoints; ++i) {
    // Spreads the points in a straight row along the podium's front over 90 percent of its width:
    // z is -2.25, -1.125, 0, 1.125 and 2.25. Dividing by kCrownPoints - 1 needs at least two
    // points.
    const float z = kCrownWidth * (static_cast<float>(i) / (kCrownPoints - 1) - 0.5f) * 0.9f;
    // Even indices are the tall ones, so with five points both ends and the middle stand out.
    const float tall = i % 2 == 0 ? 1.4f : 1.0f;
    AddShape(crown->transform(), "Point", SpikeMesh(), Paint(kCrownColor, kCrownGlow), {kCrownX + kCrownWidth * 0.5f - 0.4f, kCrownHeight * 0.5f, z},
             {0.5f, tall, 0.7f});
  }
  // An object of its own around the gem, so it can turn or move without taking the podium along.
  auto* star = engine::GameObject::Create("Star", &crown->transform());
  star->transform().SetLocalPosition({kCrownX, kCrownHeight * 0.5f + 2.6f, 0.0f});
  AddShape(star->transform(), "Gem", engine::Meshes::Sphere(), Paint(kGemColor, 0.5f), {}, {0.7f, 1.6f, 1.6f});
  // Being a child of the crown, this point rises with it, and so does whatever follows it.
  auto* attach = engine::GameObject::Create("attachPoint", &crown->transform());
  attach->transform().SetLocalPosition({kCrownX, kCrownHeight * 0.5f + 0.9f, 0.0f});

  auto* roof = root->AddComponent<BuildingRoof>();
  roof->ownAnim = root->AddComponent<engine::Animator>();
  roof->ownAnim->SetController(engine::AnimatorController::Load(kRoofController));
  roof->attachPoint = &attach->transform();
  // Left corner, middle and right corner, just in front of the facade; one burst for each of the
  // three confetti colours.
  const Vector3 corners[] = {{0.3f, kRoofThickness, -kWidth * 0.5f}, {0.3f, kRoofThickness, 0.0f}, {0.3f, kRoofThickness, kWidth * 0.5f}};
  for (int i = 0; i < 3; ++i) roof->confetti.emplace_back(Confetti(t, "confetti" + std::to_string(i), corners[i], kConfetti[i]));
  return root;
}

}  // namespace

// Fills the space between the building's origin and the ground `height` below it, with the same
// depth and width as the floors so the facade runs on. Nothing is built when there is no such
// space.
void AddFinisherLobby(engine::Transform& building, float height) {
  if (height <= 0.0f) return;
  auto* lobby = engine::GameObject::Create("Lobby", &building);
  engine::Transform& t = lobby->transform();
  AddShape(t, "Base", engine::Meshes::Box(), Paint(kLobbyColor), {kFront - kDepth * 0.5f, -height * 0.5f, 0.0f},
           {kDepth, height, kWidth});
  // Doors are at most 3.2 tall, and in a lower lobby stay 0.5 below its top to leave room for the
  // canopy. Height 6 gives 3.2, height 2 gives 1.5.
  const float doors = std::min(height - 0.5f, 3.2f);
  AddShape(t, "Doors", engine::Meshes::Box(), Paint(kGlassColor, kGlassGlow), {kFront + 0.02f, -height + doors * 0.5f, 0.0f},
           {0.1f, doors, kWidth * 0.6f});
  // Rests on the upper edge of the doors: half its thickness of 0.3 is the 0.15 added here.
  AddShape(t, "Canopy", engine::Meshes::Box(), Paint(kLedgeColor), {kFront + 0.5f, -height + doors + 0.15f, 0.0f},
           {1.4f, 0.3f, kWidth * 0.7f});
}

// Returns the template for a height and registers it on the first request, so floors of equal
// height share one.
engine::Template FinisherFloorTemplate(float floorHeight) {
  // The key is the height rounded to hundredths: 6.0 becomes "World/FinisherFloor/600". Heights
  // that round to the same number share the template of whichever came first. Rounding rather than
  // cutting off keeps small float errors from changing the key.
  const std::string path = TAK::Common::StringFormat::Format(kFloorTemplateFormat, std::lround(floorHeight * 100.0f));
  // The height is captured by value, because the builder is stored and may run after this call has
  // returned.
  if (!engine::Resources::LoadTemplate(path)) engine::Resources::RegisterTemplate(path, [floorHeight] { return Floor(floorHeight); });
  return engine::Resources::LoadTemplate(path);
}

// Needed before the top is first loaded by its name; the floors need no such step, since
// FinisherFloorTemplate registers them itself.
void RegisterFinisherTemplates() { engine::Resources::RegisterTemplate(kFinisherTopTemplate, Top); }

}  // namespace content

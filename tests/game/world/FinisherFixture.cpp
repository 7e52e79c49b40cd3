/*
 * Builds a finisher building from templates made in code, so tests can set its size and read its
 * state back. SetUp registers the top piece once, while MakeBuilding registers the floor template
 * again before each building and then runs the frame in which the building assembles itself. The
 * two look functions turn a floor's windows and traps into short strings that a test can compare
 * in one line.
 */
#include "tests/game/world/FinisherFixture.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimStopAction.h"
#include "game/world/BuildingClimbable.h"
#include "game/world/BuildingTrap.h"
#include "game/world/BuildingWindow.h"

using namespace Varko::Environment::Finisher;

namespace world_testing {

namespace {

// The graph is parsed on the first call and kept in a static, so the traps share one const
// definition while each keeps its own Animator. Idle's Action2 at time 0 matters when an attack is
// cut short between 0.25 and 0.75: without it Action1 would have no matching Action2.
std::shared_ptr<const engine::AnimatorController> TrapController() {
  std::string error;
  static auto controller = engine::AnimatorController::Parse(nlohmann::ordered_json::parse(R"({
    "parameters": {"Active": false},
    "states": {
      "Idle": {"duration": 1, "loop": true, "events": [{"time": 0, "function": "Action2"}]},
      "Attack": {"duration": 1, "loop": true, "events": [{"time": 0.25, "function": "Action1"},
                                                          {"time": 0.75, "function": "Action2"}]}
    },
    "transitions": [{"from": "Idle", "to": "Attack", "when": {"Active": true}},
                    {"from": "Attack", "to": "Idle", "when": {"Active": false}}]
  })"), "trap", error);
  return controller;
}

}  // namespace

void FinisherFixture::SetUp() {
  GameFixture::SetUp();
  engine::Resources::RegisterTemplate(kTopPath, [] { return engine::GameObject::Create("Top"); });
}

void FinisherFixture::RegisterFloor() {
  // The count is copied and captured by value, so the registered template does not depend on the
  // fixture staying alive or on later changes to windowsPerFloor.
  const int windows = windowsPerFloor;
  engine::Resources::RegisterTemplate(kFloorPath, [windows] {
    auto* root = engine::GameObject::Create("Floor");
    auto* floor = root->AddComponent<BuildingLevel>();
    // Each pass adds one window and one trap, so both lists have the same length and index i means
    // WindowN and TrapN with N equal to i.
    for (int i = 0; i < windows; ++i) {
      auto* w = engine::GameObject::Create("Window" + std::to_string(i), &root->transform());
      auto* window = w->AddComponent<BuildingWindow>();
      window->meshBroken = engine::GameObject::Create("Broken", &w->transform());
      window->meshWhole = engine::GameObject::Create("Whole", &w->transform());
      // Windows start whole, so a 'B' in WindowLook means something broke the window after it was
      // made.
      window->SetBroken(false);
      floor->windows.emplace_back(window);
      auto* t = engine::GameObject::Create("Trap" + std::to_string(i), &root->transform());
      auto* trap = t->AddComponent<BuildingTrap>();
      trap->ownAnim = t->AddComponent<engine::Animator>();
      trap->ownAnim->SetController(TrapController());
      trap->animEvents = t->AddComponent<TAK::Common::AnimStopAction>();
      floor->traps.emplace_back(trap);
    }
    auto* zone = engine::GameObject::Create("Climbable", &root->transform())->AddComponent<BuildingClimbable>();
    // Zone and floor point at each other, so both links have to be set here.
    zone->ownFloor = floor;
    floor->climbable = zone;
    auto* panel = engine::GameObject::Create<engine::RectTransform>("Side", &root->transform());
    floor->sideImage = panel->AddComponent<engine::Image>();
    // A panel showing a colour other than kTemplatePanel has been recoloured since the template
    // was made.
    floor->sideImage->SetColor(kTemplatePanel);
    floor->sideText = engine::GameObject::Create<engine::RectTransform>("Label", &panel->transform())->AddComponent<engine::Text>();
    for (int i = 0; i < 2; ++i) {
      auto* piece = engine::GameObject::Create("Confetti" + std::to_string(i), &root->transform());
      // The pieces start inactive, so an active one shows that something switched the confetti on.
      piece->SetActive(false);
      floor->confetti.emplace_back(piece);
    }
    return root;
  });
}

Building* FinisherFixture::MakeBuilding(int floorCount, int multPerFloor, std::vector<engine::Color> colors,
                                        engine::Vector3 at, float scaleY, float floorHeight) {
  // Registering here and not in SetUp lets a test change windowsPerFloor first: with 3, each floor
  // gets Window0 to Window2 and Trap0 to Trap2. It must come before the LoadTemplate call for
  // kFloorPath below.
  RegisterFloor();
  auto* object = engine::GameObject::Create("Building");
  object->transform().SetPosition(at);
  object->transform().SetLocalScale({1.0f, scaleY, 1.0f});
  auto* building = object->AddComponent<Building>();
  building->floorPrefab = engine::Resources::LoadTemplate(kFloorPath);
  building->finishPrefab = engine::Resources::LoadTemplate(kTopPath);
  building->floorHeight = floorHeight;
  building->floorCount = floorCount;
  building->multPerFloor = multPerFloor;
  building->colors = std::move(colors);
  // The building is assembled during this frame, so every field above has to be set before it; a
  // value set later would miss the construction.
  Frames(1);
  return building;
}

// Gives one character per window in list order: six windows with just index 2 broken read
// "--B---". An empty list gives an empty string.
std::string WindowLook(const BuildingLevel& floor) {
  std::string look;
  for (const auto& w : floor.windows) look += w->IsBroken() ? 'B' : '-';
  return look;
}

std::string TrapLook(const BuildingLevel& floor) {
  std::string look;
  for (const auto& t : floor.traps) look += t->IsActive() ? 'A' : '-';
  return look;
}

}  // namespace world_testing

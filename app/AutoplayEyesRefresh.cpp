// The bot's look over a whole scene: one walk over the loaded scenes' objects (the active scene
// first, depth first) that finds what every single look-up would have found, in the same order:
// buttons and wardrobe windows also on hidden objects, the rest only on active ones, of the things
// the scene holds one the first found.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "app/AutoplayEyes.h"
#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/level_ui/TutorialVisuals.h"
#include "game/level_ui/WardrobeWindow.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerCore.h"
#include "game/world/Building.h"
#include "game/world/BuildingAutojumpZone.h"
#include "game/world/BuildingTrap.h"
#include "game/world/DamageObject.h"
#include "game/world/DeathBox.h"

namespace app {

namespace {

using Varko::Environment::DamageObject;
using Varko::Environment::DeathBox;
using Varko::Environment::Grabbable;
using Varko::Environment::Finisher::Building;
using Varko::Environment::Finisher::BuildingAutojumpZone;
using Varko::Environment::Finisher::BuildingTrap;
using Varko::Player::PlayerCore;
using Varko::UI::TutorialVisuals;
using Varko::UI::WardrobeWindow;

constexpr const char* kAnswers[] = {kConsentAnswer, kRateUsAnswer, kClaimAnswer, kRetryAnswer, kChestAnswer, kTakeAnswer};

enum Kind : uint32_t {
  kButton = 1u << 0,
  kWardrobe = 1u << 1,
  kClimber = 1u << 2,
  kTip = 1u << 3,
  kPoint = 1u << 4,
  kHazard = 1u << 5,
  kDeathZone = 1u << 6,
  kTrap = 1u << 7,
  kRunUp = 1u << 8,
  kBuilding = 1u << 9,
};

uint32_t WorkOutKindsOf(engine::Component& c);

// Which of the kinds a component is, worked out once per type: a small table by the type's
// address answers a walk's thousands of look-ups, the map behind it the rest.
uint32_t KindsOf(engine::Component& c) {
  struct Seen {
    const std::type_info* type = nullptr;
    uint32_t kinds = 0;
  };
  constexpr size_t kSlots = 64;
  thread_local std::array<Seen, kSlots> recent;
  const std::type_info* type = &typeid(c);
  Seen& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
  if (slot.type != type) slot = {type, WorkOutKindsOf(c)};
  return slot.kinds;
}

uint32_t WorkOutKindsOf(engine::Component& c) {
  thread_local std::unordered_map<const std::type_info*, uint32_t> kinds;
  const std::type_info* type = &typeid(c);
  if (auto it = kinds.find(type); it != kinds.end()) return it->second;
  uint32_t k = 0;
  if (engine::CachedCast<engine::Button>(&c)) k |= kButton;
  if (engine::CachedCast<WardrobeWindow>(&c)) k |= kWardrobe;
  if (engine::CachedCast<PlayerCore>(&c)) k |= kClimber;
  if (engine::CachedCast<TutorialVisuals>(&c)) k |= kTip;
  if (engine::CachedCast<Grabbable>(&c)) k |= kPoint;
  if (engine::CachedCast<DamageObject>(&c)) k |= kHazard;
  if (engine::CachedCast<DeathBox>(&c)) k |= kDeathZone;
  if (engine::CachedCast<BuildingTrap>(&c)) k |= kTrap;
  if (engine::CachedCast<BuildingAutojumpZone>(&c)) k |= kRunUp;
  if (engine::CachedCast<Building>(&c)) k |= kBuilding;
  kinds.emplace(type, k);
  return k;
}

// Depth first, each object's components before its children; `active` as the active-only
// look-ups count it (an active root, then each object's own switch).
template <class Visit>
void Walk(const engine::GameObject& o, bool active, Visit& visit) {
  active = active && o.ActiveSelf();
  for (const auto& c : o.Components()) {
    if (c->IsAlive()) visit(*c, active);
  }
  for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), active, visit);
}

void Boxes(const engine::Component& thing, std::vector<SeenBox>& out, AlongCourse& along) {
  for (const auto& c : thing.gameObject().Components()) {
    const auto* collider = c->IsAlive() ? engine::CachedCast<engine::Collider>(c.get()) : nullptr;
    if (!collider) continue;
    const SeenBox box = AutoplayEyes::BoxOf(*collider);
    out.push_back(box);
    along.Add(box.minZ, box.maxZ);
  }
}

}  // namespace

void AutoplayEyes::Refresh() {
  scene_ = &engine::SceneManager::GetActiveScene();
  sceneName_ = scene_->Name();
  sinceRefresh_ = 0;
  buttons_.clear();
  size_t shopButtons = 0;  // those kept from the last look-over are written over, their room kept
  auto addShopButton = [&](engine::Button* button, std::string_view answer) {
    if (shopButtons == shopButtons_.size()) shopButtons_.emplace_back();
    shopButtons_[shopButtons].first = button;
    shopButtons_[shopButtons++].second.assign(answer);
  };
  climber_ = nullptr;
  tip_ = nullptr;
  wardrobes_.clear();
  points_.clear();
  pointsAlong_.Clear();
  hazards_.clear();
  hazardsAlong_.Clear();
  deathZones_.clear();
  deathZonesAlong_.Clear();
  traps_.clear();
  runUp_ = nullptr;
  building_ = nullptr;

  auto visit = [&](engine::Component& c, bool active) {
    const uint32_t kinds = KindsOf(c);
    if (!kinds) return;
    if (kinds & kButton) {
      auto* button = engine::CachedCast<engine::Button>(&c);
      path_.clear();
      button->gameObject().AppendPath(path_);
      for (const char* answer : kAnswers) {
        if (engine::PathEndsWith(path_, answer)) buttons_.push_back({button, answer});
      }
      for (const char* answer : {kWardrobeOpen, kWardrobeAction, kWardrobeClose}) {
        if (engine::PathEndsWith(path_, answer)) addShopButton(button, answer);
      }
      const size_t look = path_.rfind(kWardrobeLook);
      if (look != std::string::npos) addShopButton(button, std::string_view(path_).substr(look));
    }
    if (kinds & kWardrobe) wardrobes_.emplace_back(engine::CachedCast<WardrobeWindow>(&c));
    if (!active) return;
    if ((kinds & kClimber) && !climber_) climber_ = engine::CachedCast<PlayerCore>(&c);
    if ((kinds & kTip) && !tip_) tip_ = engine::CachedCast<TutorialVisuals>(&c);
    if (kinds & kPoint) {
      auto* point = engine::CachedCast<Grabbable>(&c);
      points_.emplace_back(point);
      const float z = point->transform().Position().z;
      pointsAlong_.Add(z, z);
    }
    if (kinds & kHazard) Boxes(c, hazards_, hazardsAlong_);
    if (kinds & kDeathZone) Boxes(c, deathZones_, deathZonesAlong_);
    if (kinds & kTrap) traps_.emplace_back(engine::CachedCast<BuildingTrap>(&c));
    if ((kinds & kRunUp) && !runUp_) runUp_ = engine::CachedCast<BuildingAutojumpZone>(&c);
    if ((kinds & kBuilding) && !building_) building_ = engine::CachedCast<Building>(&c);
  };
  for (engine::Scene* scene : {&engine::Runtime::ActiveScene(), &engine::Runtime::PersistentScene()}) {
    scene->GetRootGameObjects(roots_);
    for (engine::GameObject* root : roots_) Walk(*root, root->ActiveInHierarchy(), visit);
  }
  shopButtons_.resize(shopButtons);
  floorsSeen_ = building_ ? building_->Floors().size() : 0;
}

}  // namespace app

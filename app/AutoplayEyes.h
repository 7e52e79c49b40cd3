#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/AlongCourse.h"
#include "app/AutoplaySight.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Collider;
class GameObject;
class Graphic;
class Scene;
}  // namespace engine

namespace Varko::Player {
class PlayerCore;
}

namespace Varko::UI {
class TutorialVisuals;
class WardrobeWindow;
}

namespace Varko::Environment {
class Grabbable;
}

namespace Varko::Environment::Finisher {
class Building;
class BuildingAutojumpZone;
class BuildingTrap;
}  // namespace Varko::Environment::Finisher

namespace app {

// The buttons the bot answers, by the end of their object path.
inline constexpr const char* kConsentAnswer = "gdprWindow/submitButton";  // agree
inline constexpr const char* kRateUsAnswer = "rateusWindow/cancelButton";  // later: no store page
inline constexpr const char* kClaimAnswer = "claimButton";                 // the win window
inline constexpr const char* kRetryAnswer = "dismissButton";               // the lose window
inline constexpr const char* kChestAnswer = "chestWindow/panel/chest1";     // the middle chest
inline constexpr const char* kTakeAnswer = "chestWindow/panel/takeButton";  // its prize
// The wardrobe's buttons, which the bot presses only when it means to shop (AutoplayShopper).
inline constexpr const char* kWardrobeOpen = "wardrobeButton";
inline constexpr const char* kWardrobeAction = "wardrobeWindow/panel/actionButton";
inline constexpr const char* kWardrobeClose = "wardrobeWindow/panel/closeButton";
inline constexpr const char* kWardrobeLook = "wardrobeWindow/panel/look";  // and the look's index

// What a player sees of the game: the windows' buttons a finger could press, and in a level the
// climber, its rope, the grab points and the marked target, what hurts, the finisher.
class AutoplayEyes {
 public:
  // This frame's look.
  AutoplaySight Look();
  // The same into the last frame's sight, whose lists keep their room.
  void Look(AutoplaySight& sight);

  // The box of the course plane a collider covers.
  static SeenBox BoxOf(const engine::Collider& collider);

 private:
  static constexpr int kRefreshFrames = 300;
  // How far a grab point may have moved since the scene was last looked over and still be seen.
  static constexpr float kPointRoom = 20.0f;
  void Refresh();
  void LookAtTheCourse(SeenClimber& seen);

  const engine::Scene* scene_ = nullptr;
  std::string sceneName_;
  int sinceRefresh_ = 0;
  bool hadClimber_ = false;
  size_t floorsSeen_ = 0;
  std::vector<std::pair<engine::Ref<engine::Button>, const char*>> buttons_;
  std::vector<std::pair<engine::Ref<engine::Button>, std::string>> shopButtons_;
  engine::Ref<Varko::Player::PlayerCore> climber_;
  engine::Ref<Varko::UI::TutorialVisuals> tip_;
  std::vector<engine::Ref<Varko::UI::WardrobeWindow>> wardrobes_;  // hidden ones too
  std::vector<engine::Ref<Varko::Environment::Grabbable>> points_;
  std::vector<SeenBox> hazards_;
  std::vector<SeenBox> deathZones_;
  // The same, by where they lie along the course when last looked over.
  AlongCourse pointsAlong_, hazardsAlong_, deathZonesAlong_;
  std::vector<uint32_t> found_;
  std::vector<engine::Graphic*> hits_;  // a press's raycast, its room kept
  // The look-over's room, kept for the next one.
  std::string path_;
  std::vector<engine::GameObject*> roots_;
  std::vector<engine::Ref<Varko::Environment::Finisher::BuildingTrap>> traps_;
  engine::Ref<Varko::Environment::Finisher::BuildingAutojumpZone> runUp_;
  engine::Ref<Varko::Environment::Finisher::Building> building_;
};

}  // namespace app

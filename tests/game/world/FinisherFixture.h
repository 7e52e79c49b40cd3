#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/world/Building.h"
#include "game/world/BuildingLevel.h"
#include "tests/game/support/GameFixture.h"

namespace world_testing {

// A finisher built from small test templates: a floor with `windowsPerFloor` windows and traps
// (each trap's animator plays an attack only while "Active"), a climbable zone, a side panel and
// label and two confetti pieces; a top piece that is a bare marker.
class FinisherFixture : public game_testing::GameFixture {
 protected:
  static constexpr const char* kFloorPath = "Test/FinisherFloor";
  static constexpr const char* kTopPath = "Test/FinisherTop";
  static constexpr engine::Color kTemplatePanel{0.5f, 0.5f, 0.5f, 1.0f};

  void SetUp() override;

  // A building at `at`, built on its first frame (one frame is run).
  Varko::Environment::Finisher::Building* MakeBuilding(int floorCount, int multPerFloor, std::vector<engine::Color> colors,
                                                      engine::Vector3 at = {}, float scaleY = 1.0f, float floorHeight = 4.0f);

  // Windows and traps of each floor of the next building.
  int windowsPerFloor = 6;

 private:
  void RegisterFloor();
};

// Which windows are broken and which traps active, as "B" / "-" and "A" / "-" per index.
std::string WindowLook(const Varko::Environment::Finisher::BuildingLevel& floor);
std::string TrapLook(const Varko::Environment::Finisher::BuildingLevel& floor);

}  // namespace world_testing

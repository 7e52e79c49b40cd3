#include "game/core/TAKUtilities.h"

#include <cstdio>

#include "engine/core/Screen.h"

namespace TAK::Common {

std::string TAKUtilities::GetGivenValue(int count, const std::string& separator) {
  if (count <= 9999) return std::to_string(count);
  std::string suffix;
  do {
    char group[4];
    std::snprintf(group, sizeof group, "%03d", count % 1000);
    suffix = separator + group + suffix;
    count /= 1000;
  } while (count >= 1000);
  return std::to_string(count) + suffix;
}

engine::Vector2 TAKUtilities::GetGameSize() {
  return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

bool TAKUtilities::IsPortrait() { return engine::Screen::Width() < engine::Screen::Height(); }
bool TAKUtilities::IsLandscape() { return engine::Screen::Height() < engine::Screen::Width(); }

}  // namespace TAK::Common

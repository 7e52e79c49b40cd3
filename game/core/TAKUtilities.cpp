/*
 * Formats numbers and answers questions about the screen without keeping any state. The size and
 * orientation helpers read the screen anew on each call. The canvas conversion goes from the
 * screen point to a world point, then into the parent's local space, and multiplies by the
 * scaler's factor last.
 */
#include "game/core/TAKUtilities.h"

#include <cmath>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace TAK::Common {

std::string TAKUtilities::GetGivenValue(int count, const std::string& separator) {
  if (count <= 9999) return std::to_string(count);
  std::string suffix;
  // Each pass cuts the last three digits off: 1234567 gives 567 and leaves 1234, then gives 234
  // and leaves 1, which becomes the leading group of "1,234,567".
  do {
    char group[4];
    // The padding keeps zeros inside the number: 10005 splits into 10 and "005", not "5". Four
    // bytes hold three digits and the terminator.
    std::snprintf(group, sizeof group, "%03d", count % 1000);
    suffix = separator + group + suffix;
    count /= 1000;
  } while (count >= 1000);
  return std::to_string(count) + suffix;
}

engine::Vector2 TAKUtilities::GetGameSize() {
  return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

engine::Vector2 TAKUtilities::GetCanvasPoint(const engine::RectTransform& invoker, engine::Vector2 position) {
  const engine::Transform* parent = invoker.Parent();
  const engine::Vector3 screen{position.x, position.y, 0.0f};
  engine::Vector3 world = screen;
  const engine::Canvas* canvas = invoker.gameObject().GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = engine::Camera::Main();
  if (parent && camera && canvas && canvas->GetRenderMode() == engine::RenderMode::WorldSpace) {
    const engine::Vector3 nearPoint = camera->ScreenToWorldPoint({position.x, position.y, camera->NearClipPlane()});
    const engine::Vector3 farPoint = camera->ScreenToWorldPoint({position.x, position.y, camera->FarClipPlane()});
    const engine::Vector3 direction = farPoint - nearPoint;
    const engine::Vector3 normal = parent->Forward();
    // Finds the share t of the way from the near to the far point at which the ray meets the
    // parent's plane. With the near point at z 0, the far point at z 100 and a plane at z 25
    // facing along z, t is 25 / 100 = 0.25.
    const float along = engine::Vector3::Dot(direction, normal);
    // A ray along the plane never meets it; the point on the near plane is the best there is.
    const float t = std::abs(along) > 1e-6f ? engine::Vector3::Dot(parent->Position() - nearPoint, normal) / along : 0.0f;
    world = nearPoint + direction * t;
  }
  const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  const engine::CanvasScaler* scaler = engine::FindObjectOfType<engine::CanvasScaler>();
  // A scene without a scaler leaves the local point unscaled.
  const float factor = scaler ? scaler->ScaleFactor() : 1.0f;
  return engine::Vector2{local.x, local.y} * factor;
}

bool TAKUtilities::IsPortrait() { return engine::Screen::Width() < engine::Screen::Height(); }
bool TAKUtilities::IsLandscape() { return engine::Screen::Height() < engine::Screen::Width(); }

}  // namespace TAK::Common

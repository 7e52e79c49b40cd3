/*
 * Projects points between world and screen and builds the matrices for drawing, all from the same
 * field of view and aspect. Cameras enter a shared list when enabled and leave it when disabled or
 * destroyed; Main searches that list. The setters refuse values that would make the projection's
 * divisions break down, so the methods that use them do not check again.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Interpolation.h"

namespace engine {
namespace {

// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Does nothing when the camera is not in the list, so the destructor may call it after OnDisable
// already has.
void Forget(Camera* camera) { std::erase(EnabledCameras(), camera); }

}  // namespace

// The list holds plain pointers, so a destroyed camera has to leave it or Main would read freed
// memory.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  auto& cameras = EnabledCameras();
  // Enabling twice keeps the first place, which matters because Main takes the earliest match.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::Main() {
  for (Camera* c : EnabledCameras()) {
    if (c->isMainCamera_ && c->IsAlive() && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  // At 180 degrees the half angle is 90, where the tangent has no finite value. A refused value
  // leaves the old one in place.
  if (degrees > 0.0f && degrees < 180.0f) fieldOfView_ = degrees;
  else Debug::LogError("Camera: the field of view must lie between 0 and 180 degrees");
}

// Checked against the current far plane, so the order of calls matters: going from 0.3 and 1000 to
// 2000 and 5000 needs the far plane set first.
void Camera::SetNearClipPlane(float distance) {
  if (distance > 0.0f && distance < far_) near_ = distance;
  else Debug::LogError("Camera: the near plane must lie in front of the camera and before the far plane");
}

void Camera::SetFarClipPlane(float distance) {
  if (distance > near_) far_ = distance;
  else Debug::LogError("Camera: the far plane must lie beyond the near plane");
}

float Camera::Aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = transform();
  return ToScreen(world, t.Position(), t.Rotation());
}

Vector3 Camera::WorldToDrawnScreenPoint(Vector3 world) const {
  const WorldPose pose = Interpolation::DrawnPose(transform());
  return ToScreen(world, pose.position, pose.rotation);
}

// Moves the point into camera space, then divides by depth. With a 90 degree field of view
// halfHeight is 1, so a point 5 up and 10 ahead has ndcY 0.5, which is pixel 810 on a screen 1080
// high. Behind the camera x and y come out mirrored, so callers need the sign of the returned z.
Vector3 Camera::ToScreen(Vector3 world, Vector3 position, Quaternion rotation) const {
  const Vector3 v = Quaternion::Inverse(rotation) * (world - position);
  const float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * Aspect();
  // A point in the camera's own plane has no screen position; it keeps its direction, far out.
  const float depth = std::fabs(v.z) > 1e-12f ? v.z : 1e-12f;
  const float ndcX = v.x / (depth * halfWidth);
  const float ndcY = v.y / (depth * halfHeight);
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), v.z};
}

// Undoes WorldToScreenPoint using the live pose. screen.z sets how far out the point lies; at 0
// every pixel gives the camera's own position.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform& t = transform();
  const float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * Aspect();
  const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
  const Vector3 v{ndcX * halfWidth * screen.z, ndcY * halfHeight * screen.z, screen.z};
  return t.Position() + t.Rotation() * v;
}

std::array<float, 16> Camera::ViewMatrix() const {
  const Transform& t = transform();
  return ViewMatrixAt(t.Position(), t.Rotation());
}

// The last column is the position along the camera's axes, negated, so that `p` itself maps to the
// origin.
std::array<float, 16> Camera::ViewMatrixAt(Vector3 p, Quaternion q) {
  const Vector3 r = q * Vector3::right();
  const Vector3 u = q * Vector3::up();
  const Vector3 f = q * Vector3::forward();
  // Rows are the camera's axes in world space; column-major storage: m[column * 4 + row].
  return {r.x, u.x, f.x, 0.0f,
          r.y, u.y, f.y, 0.0f,
          r.z, u.z, f.z, 0.0f,
          -Vector3::Dot(r, p), -Vector3::Dot(u, p), -Vector3::Dot(f, p), 1.0f};
}

// The 1 in the third column copies z into w for the perspective divide. At z = n the clip z is -n
// and w is n, giving -1; at z = f both are f, giving 1.
std::array<float, 16> Camera::ProjectionMatrix() const {
  const float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  const float sy = 1.0f / halfHeight;
  const float sx = sy / Aspect();
  const float n = near_;
  const float f = far_;
  return {sx, 0.0f, 0.0f, 0.0f,
          0.0f, sy, 0.0f, 0.0f,
          0.0f, 0.0f, (f + n) / (f - n), 1.0f,
          0.0f, 0.0f, -2.0f * f * n / (f - n), 0.0f};
}

}  // namespace engine

#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A perspective camera at its object's position and rotation (scale is ignored). Left-handed like
// the rest of the engine: x right, y up, and the camera looks along its local +z.
//
// Screen points are in pixels of the whole screen (engine/core/Screen.h), (0, 0) at the bottom
// left, with z the distance in front of the camera along its view direction.
class Camera : public Behaviour {
 public:
  ~Camera() override;

  // The first enabled camera on an active object that is marked as the main camera (in the order
  // they were enabled), or nullptr.
  static Camera* Main();
  bool IsMainCamera() const { return isMainCamera_; }
  void SetIsMainCamera(bool main) { isMainCamera_ = main; }

  // Vertical field of view, in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance);
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);
  // Width over height; the screen's unless set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : 0.0f; }
  void ResetAspect() { aspect_ = 0.0f; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Where a point appears in the drawn picture: seen from the camera's drawn pose, which lags its
  // live one between physics steps when it is interpolated (engine/render/Interpolation.h).
  Vector3 WorldToDrawnScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // Column-major 4x4 matrices for the renderer. View: world to camera space (camera at the origin
  // looking along +z). Projection: camera space to clip space, x and y of -1..1 across the screen,
  // z from -1 at the near plane to +1 at the far plane, w the distance along +z. Nothing is
  // mirrored: screen x follows the camera's x and screen y its y.
  std::array<float, 16> ViewMatrix() const;
  // The view matrix of a camera standing at `position`, turned by `rotation`.
  static std::array<float, 16> ViewMatrixAt(Vector3 position, Quaternion rotation);
  std::array<float, 16> ProjectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Vector3 ToScreen(Vector3 world, Vector3 position, Quaternion rotation) const;
  float aspect_ = 0.0f;  // 0: the screen's
  bool isMainCamera_ = false;
};

}  // namespace engine

/*
 * Builds the view state for one frame from the main camera's drawn pose and its projection.
 */
#include "engine/render/CameraView.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Interpolation.h"

namespace engine {

ViewState MainCameraView(int width, int height) {
  ViewState v;
  v.width = width;
  v.height = height;
  const Camera* camera = Camera::Main();
  // With no main camera, only the size is filled in.
  if (!camera) return v;
  // Drawn from where the camera is drawn, between physics steps when it is interpolated.
  const WorldPose pose = Interpolation::DrawnPose(camera->transform());
  const auto view = Camera::ViewMatrixAt(pose.position, pose.rotation);
  const auto projection = camera->ProjectionMatrix();
  for (int i = 0; i < 16; ++i) {
    v.view.m[i] = view[static_cast<size_t>(i)];
    v.projection.m[i] = projection[static_cast<size_t>(i)];
  }
  v.viewProjection = v.projection * v.view;
  // The same drawn pose as in the view matrix; the transform's own position could differ from it
  // between steps.
  v.cameraPosition = pose.position;
  v.hasCamera = true;
  return v;
}

}  // namespace engine

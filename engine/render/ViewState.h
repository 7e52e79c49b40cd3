#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Matrix4.h"

namespace engine {

// What one frame is drawn from: the camera's matrices and the target's size in pixels.
struct ViewState {
  bool hasCamera = false;
  Matrix4 view;
  Matrix4 projection;
  Matrix4 viewProjection;
  Vector3 cameraPosition;
  int width = 1;
  int height = 1;

  // Whether a sphere is at least partly inside the view volume.
  bool SphereVisible(Vector3 centre, float radius) const;
  // Whether an axis-aligned box (centre, half size) may reach into the view volume: false only
  // when it lies wholly outside one of the six planes. Tighter than a sphere around the box for
  // long shapes such as towers.
  bool BoxVisible(Vector3 centre, Vector3 extents) const;

  // The stretch of z outside which no box lying within the x and y ranges (min, max) passes
  // BoxVisible: from > to when none can. Padded against rounding, so it errs only by being wider.
  struct Stretch {
    float from, to;
  };
  Stretch ZStretchWithin(Vector2 xRange, Vector2 yRange) const;

  // The slopes of the view ray through a window position (pixels from the bottom left), its x
  // and y over its depth, are affine in that position: position * scale + offset. A point's
  // distance from the camera is then its depth x sqrt(1 + slope . slope).
  struct RaySlopes {
    Vector2 scale, offset;
  };
  RaySlopes PixelRaySlopes() const;
};

}  // namespace engine

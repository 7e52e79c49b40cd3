#pragma once

#include "engine/math/Color.h"

namespace engine {

// The scene's light and air: ambient light, distance fog and the sky's gradient. Scenes set them
// in their builders; they last until set again (or the engine is reset).
class RenderSettings {
 public:
  static Color AmbientLight();
  static void SetAmbientLight(Color c);

  // Linear fog from `start` to `end` world units from the camera.
  static bool Fog();
  static void SetFog(bool on);
  static Color FogColor();
  static void SetFogColor(Color c);
  static float FogStartDistance();
  static float FogEndDistance();
  static void SetFogDistances(float start, float end);

  // The sky from straight up, through the horizon, to straight down.
  static Color SkyTop();
  static Color SkyHorizon();
  static Color SkyBottom();
  static void SetSkyGradient(Color top, Color horizon, Color bottom);
};

}  // namespace engine

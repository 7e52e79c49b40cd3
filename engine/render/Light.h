#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// The sun: a directional light shining along its transform's forward direction. The first
// active one lights the scene.
class Light : public Behaviour {
 public:
  engine::Color Color() const { return color_; }
  void SetColor(engine::Color c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  Vector3 Direction() const { return transform().Forward(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Color color_ = engine::Color::white();
  float intensity_ = 1.0f;
};

}  // namespace engine

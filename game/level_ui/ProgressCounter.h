#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Varko::UI {

// The HUD's level progress: a filled bar that follows the character towards the finisher building
// (it only ever grows) and the level number.
class ProgressCounter : public engine::Behaviour {
 public:
  // Authored in the scene: `trackView` is a filled image.
  engine::Ref<engine::Image> trackView;
  engine::Ref<engine::Text> trackNum;
  // How many characters of the number fit at the label's authored size; a longer one is drawn
  // smaller in proportion (0: never).
  int fullSizeDigits = 0;

  // Starts following `tracked` towards `end`, measuring progress against their distance now.
  void SetTrackObject(engine::Transform* tracked, engine::Transform* end);
  void SetTrackNumber(int num);
  // The bar shows the best progress so far.
  void UpdateView();

  float BestRatio() const { return _bestRatio; }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Transform> _trackObject;
  engine::Ref<engine::Transform> _trackEnd;
  float _bestRatio = 0.0f;
  float _maxDistance = 0.0f;
  int _fullFontSize = 0;
};

}  // namespace Varko::UI

#include "game/level_ui/ProgressCounter.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Varko::UI {

void ProgressCounter::Start() {
  _bestRatio = 0.0f;
  UpdateView();
}

void ProgressCounter::SetTrackObject(engine::Transform* tracked, engine::Transform* end) {
  _trackObject = tracked;
  _trackEnd = end;
  _maxDistance = tracked && end ? engine::Vector3::Distance(tracked->Position(), end->Position()) : 0.0f;
}

void ProgressCounter::SetTrackNumber(int num) {
  if (!trackNum) return;
  const std::string shown = std::to_string(num);
  trackNum->SetText(shown);
  // A number longer than the badge holds at its authored size takes smaller type, so it stays inside.
  if (_fullFontSize == 0) _fullFontSize = trackNum->FontSize();
  const int length = static_cast<int>(shown.size());
  const bool fits = fullSizeDigits <= 0 || length <= fullSizeDigits;
  trackNum->SetFontSize(fits ? _fullFontSize : _fullFontSize * fullSizeDigits / length);
}

void ProgressCounter::UpdateView() {
  if (trackView) trackView->SetFillAmount(_bestRatio);
}

void ProgressCounter::FixedUpdate() {
  // Two transforms that coincided when tracking began give no measure: the bar stays as it was.
  if (!_trackObject || !_trackEnd || _maxDistance <= 0.0f) return;
  const float ratio = 1.0f - engine::Vector3::Distance(_trackObject->Position(), _trackEnd->Position()) / _maxDistance;
  if (ratio > _bestRatio) {
    _bestRatio = ratio;
    UpdateView();
  }
}

}  // namespace Varko::UI

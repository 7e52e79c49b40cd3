#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_test {

// A portrait screen of 540x960 with an overlay canvas scaled from the 1080x1920 reference, and
// hand-fed input.
class UiFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::Runtime::SetInputSource(&input_);
    canvasObject_ = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
    canvasObject_->AddComponent<engine::CanvasScaler>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Screen::SetSize(540, 960);
  }

  // A child rectangle with both anchors and the pivot at `anchor`, offset by `position` (canvas units).
  static engine::RectTransform& Place(engine::GameObject& o, engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size) {
    auto& rt = static_cast<engine::RectTransform&>(o.transform());
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
  engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create<engine::RectTransform>(name, &(parent ? parent : canvasObject_)->transform());
  }
  // A press in one frame and a release in the next, at screen pixels.
  void Tap(engine::Vector2 at) {
    input_.Press(at);
    Frames(1);
    input_.Release();
    Frames(1);
  }

  engine::testkit::TestInput input_;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace ui_test

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using namespace engine;

namespace {

// Remembers the rectangle and scale of its last mesh build, so a test can see what the frame
// rebuilt without asking for the mesh (which would rebuild it on the spot).
class Probe : public Graphic {
 public:
  Rect builtRect;
  float builtScale = 0.0f;
  int builds = 0;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    Graphic::OnPopulateMesh(vh);
    ++builds;
    builtRect = rectTransform().GetRect();
    builtScale = PixelsPerUnit();
  }
};

// Canvas > frame (stretched, 10-unit margins) > holder (top-right corner of the frame) > probe
// (stretched over the holder), with a nested canvas holding a second probe.
class CanvasUpdate : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    frame_ = &static_cast<RectTransform&>(Child("frame")->transform());
    frame_->SetAnchors({0, 0}, {1, 1});
    frame_->SetOffsetMin({10, 10});
    frame_->SetOffsetMax({-10, -10});
    holder_ = &Place(*Child("holder", &frame_->gameObject()), {1, 1}, {-20, -30}, {200, 100});
    GameObject* probeObject = Child("probe", &holder_->gameObject());
    auto& probeRect = static_cast<RectTransform&>(probeObject->transform());
    probeRect.SetAnchors({0, 0}, {1, 1});
    probeRect.SetSizeDelta({0, 0});
    probeRect.SetAnchoredPosition({0, 0});
    probe_ = probeObject->AddComponent<Probe>();
    GameObject* nestedObject = Child("nested");
    nested_ = nestedObject->AddComponent<Canvas>();
    nestedProbe_ = Child("inner", nestedObject)->AddComponent<Probe>();
    Frames(1);
  }

  RectTransform* frame_ = nullptr;
  RectTransform* holder_ = nullptr;
  Probe* probe_ = nullptr;
  Canvas* nested_ = nullptr;
  Probe* nestedProbe_ = nullptr;
};

TEST_F(CanvasUpdate, EveryChangeOfAnInputShowsAfterTheNextFrame) {
  EXPECT_EQ(probe_->builtRect, (Rect{-100, -50, 200, 100}));
  EXPECT_FLOAT_EQ(probe_->builtScale, 0.5f);
  EXPECT_FLOAT_EQ(nestedProbe_->builtScale, 1.0f);

  struct Step {
    std::string what;
    std::function<void()> change;
    Rect rect;
  };
  const std::vector<Step> steps = {
      {"own size", [&] { holder_->SetSizeDelta({300, 120}); }, {-150, -60, 300, 120}},
      {"anchors", [&] { holder_->SetAnchors({0, 0}, {1, 0}); }, {-150 - 530, -60, 300 + 1060, 120}},
      {"a grandparent's size", [&] { frame_->SetOffsetMax({-110, -10}); }, {-150 - 480, -60, 300 + 960, 120}},
  };
  for (const Step& s : steps) {
    s.change();
    Frames(1);
    EXPECT_EQ(probe_->builtRect, s.rect) << s.what;
  }
}

// Frames that change no mesh rebuild none; a mesh marked out of date, or built elsewhere at
// another size, is built again at its layout's size by the next frame.
TEST_F(CanvasUpdate, OnlyMeshesOutOfDateAreRebuilt) {
  Frames(3);
  const int before = probe_->builds, nestedBefore = nestedProbe_->builds;
  Frames(5);
  EXPECT_EQ(probe_->builds, before);
  nestedProbe_->SetVerticesDirty();
  Frames(1);
  EXPECT_EQ(nestedProbe_->builds, nestedBefore + 1);
  EXPECT_EQ(probe_->builds, before);
  // Built at another scale by someone else: the frame puts it back at the layout's.
  probe_->RebuildAt({10, 10}, 4.0f);
  Frames(1);
  EXPECT_EQ(probe_->builds, before + 2);
  EXPECT_FLOAT_EQ(probe_->builtScale, 0.5f);
  Frames(3);
  EXPECT_EQ(probe_->builds, before + 2);
}

TEST_F(CanvasUpdate, ScaleChangesOfTheScreenAndOfANestedCanvasRebuild) {
  Screen::SetSize(1080, 1920);
  Frames(1);
  EXPECT_FLOAT_EQ(probe_->builtScale, 1.0f);
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 1.0f);

  nested_->SetScaleFactor(3.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(nestedProbe_->builtScale, 3.0f);
}

TEST_F(CanvasUpdate, ADeepCornerFollowsAResizedScreen) {
  Screen::SetSize(1080, 2400);  // scale 1: the frame grows taller
  Frames(1);
  Vector3 c[4];
  static_cast<RectTransform&>(probe_->transform()).GetWorldCorners(c);
  // The holder's top-right corner is 20 and 30 units in from the frame's, which is 10 in from the screen's.
  EXPECT_NEAR(c[2].x, 1080.0f - 30.0f, 1e-3f);
  EXPECT_NEAR(c[2].y, 2400.0f - 40.0f, 1e-3f);
  EXPECT_NEAR(c[0].x, 1080.0f - 230.0f, 1e-3f);
}

TEST_F(CanvasUpdate, ALabelShowsItsNewTextAfterTheNextFrame) {
  auto* label = Child("label")->AddComponent<Text>();
  label->SetText("ab");
  Frames(1);
  EXPECT_EQ(label->CachedTextGenerator().CharacterCount(), 3);
  label->SetText("abcd");
  Frames(1);
  EXPECT_EQ(label->CachedTextGenerator().CharacterCount(), 5);
  EXPECT_GT(label->CachedTextGenerator().VertexCount(), 0);
}

// Between two layouts the pointer still meets what is switched on and where it is now: switches
// change the world's shape and lay it out again, moves need no new layout.
TEST_F(CanvasUpdate, WhatIsUnderThePointerFollowsSwitchesAndMoves) {
  Vector3 c[4];
  static_cast<RectTransform&>(probe_->transform()).GetWorldCorners(c);
  const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  auto over = [&] {
    input_.Press(centre);
    Frames(1);
    const bool hit = Runtime::GetSystem<EventSystem>().IsPointerOverGameObject();
    input_.Release();
    Frames(1);
    return hit;
  };
  struct Step {
    std::string what;
    std::function<void()> change;
    bool over;
  };
  const std::vector<Step> steps = {
      {"as built", [] {}, true},
      {"graphic disabled", [&] { probe_->SetEnabled(false); }, false},
      {"graphic enabled", [&] { probe_->SetEnabled(true); }, true},
      {"holder deactivated", [&] { holder_->gameObject().SetActive(false); }, false},
      {"holder activated", [&] { holder_->gameObject().SetActive(true); }, true},
      {"holder moved away", [&] { holder_->SetAnchoredPosition({-400, -600}); }, false},
      {"holder moved back", [&] { holder_->SetAnchoredPosition({-20, -30}); }, true},
      {"graphic destroyed", [&] {
         Object::Destroy(probe_);
         Frames(1);
       },
       false},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(over(), s.over) << s.what;
  }
}

}  // namespace

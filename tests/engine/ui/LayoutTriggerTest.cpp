#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Counts its presses where the test keeps them, so they outlive a destroyed layer.
class Pressed : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { ++*presses; }
  int* presses = nullptr;
};

// Two images over the same place on the canvas, the upper one drawn last, and an object of the
// world outside any canvas.
class LayoutTrigger : public ui_test::UiFixture {
 public:
  using UiFixture::Frames;

 protected:
  void SetUp() override {
    UiFixture::SetUp();
    lower = Layer("lower", canvasObject_);
    holder = Child("holder");
    Place(*holder, {0, 0}, {0, 0}, {1080, 1920});
    upper = Layer("upper", holder);
    world = GameObject::Create("world");
    Frames(1);
  }
  GameObject* Layer(const std::string& name, GameObject* parent) {
    GameObject* o = Child(name, parent);
    Place(*o, {0, 0}, {100, 100}, {400, 400});
    o->AddComponent<Image>();
    o->AddComponent<Pressed>()->presses = &presses[name];
    return o;
  }
  // Which of the two a press in the middle of them reaches: "lower", "upper" or "".
  std::string PressReaches() {
    const std::map<std::string, int> before = presses;
    Tap({150, 150});
    for (const auto& [name, count] : presses) {
      if (count > before.at(name)) return name;
    }
    return "";
  }
  uint64_t Layouts() const { return Runtime::GetSystem<EventSystem>().LayoutsMade(); }
  // The top-most graphic a raycast finds there now, with no frame run first: "" for none.
  static std::string TopAt() {
    std::vector<Graphic*> hits;
    Runtime::GetSystem<EventSystem>().RaycastAll({150, 150}, hits);
    return hits.empty() ? "" : hits.front()->gameObject().Name();
  }

 public:
  GameObject* MakeLayer(const std::string& name) { return Layer(name, canvasObject_); }
  Canvas* TheCanvas() const { return canvas_; }
  GameObject* lower = nullptr;
  GameObject* holder = nullptr;
  GameObject* upper = nullptr;
  GameObject* world = nullptr;
  std::map<std::string, int> presses;  // by layer
};

struct Change {
  std::string name;
  std::function<void(LayoutTrigger&)> make;
  std::string reaches;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class LayoutTriggerChange : public LayoutTrigger, public ::testing::WithParamInterface<Change> {};

// Each change to what the canvases hold is seen by the next frame's layout.
TEST_P(LayoutTriggerChange, TheNextPressSeesIt) {
  ASSERT_EQ(PressReaches(), "upper");
  GetParam().make(*this);
  EXPECT_EQ(PressReaches(), GetParam().reaches);
}

// A raycast made at once after the change, before any frame, sees it too.
TEST_P(LayoutTriggerChange, ARaycastAtOnceSeesIt) {
  ASSERT_EQ(TopAt(), "upper");
  GetParam().make(*this);
  EXPECT_EQ(TopAt(), GetParam().reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutTriggerChange,
    ::testing::Values(
        Change{"Nothing", [](LayoutTrigger&) {}, "upper"},
        Change{"UpperDeactivated", [](LayoutTrigger& t) { t.upper->SetActive(false); }, "lower"},
        Change{"UpperMovedAway", [](LayoutTrigger& t) { t.upper->transform().Translate({600, 0, 0}); }, "lower"},
        Change{"UpperImageDisabled", [](LayoutTrigger& t) { t.upper->GetComponent<Image>()->SetEnabled(false); }, "lower"},
        Change{"ItsParentDeactivated", [](LayoutTrigger& t) { t.holder->SetActive(false); }, "lower"},
        Change{"UpperDestroyed",
               [](LayoutTrigger& t) {
                 Destroy(t.upper);
                 t.Frames(1);  // gone at the end of the frame
               },
               "lower"},
        Change{"UpperMovedOutOfTheCanvas", [](LayoutTrigger& t) { t.upper->transform().SetParent(&t.world->transform()); }, "lower"},
        Change{"LowerBroughtToTheFront", [](LayoutTrigger& t) { t.lower->transform().SetAsLastSibling(); }, "lower"},
        Change{"UpperSentToTheBack", [](LayoutTrigger& t) { t.holder->transform().SetAsFirstSibling(); }, "lower"},
        Change{"ANewLayerOnTop", [](LayoutTrigger& t) { t.MakeLayer("cover"); }, "cover"},
        Change{"TheCanvasDisabled", [](LayoutTrigger& t) { t.TheCanvas()->SetEnabled(false); }, ""},
        Change{"UpperDeactivatedAndBackAgain",
               [](LayoutTrigger& t) {
                 t.upper->SetActive(false);
                 t.Frames(1);
                 t.upper->SetActive(true);
               },
               "upper"}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(LayoutTrigger, TheRestOfTheWorldChangesWithoutALayout) {
  const uint64_t before = Layouts();
  world->SetActive(false);
  Frames(1);
  world->SetActive(true);
  GameObject* made = GameObject::Create("made", &world->transform());
  made->AddComponent<Pressed>()->presses = &presses["made"];
  Frames(1);
  Destroy(made);
  Frames(1);
  lower->GetComponent<Pressed>()->SetEnabled(false);  // no graphic of its own
  Frames(3);
  EXPECT_EQ(Layouts(), before);
  EXPECT_EQ(PressReaches(), "upper");
}

TEST_F(LayoutTrigger, AChangedTextIsRebuiltWithoutALayoutAndAResizedRectangleIsLaidOut) {
  Text* text = Child("label")->AddComponent<Text>();
  Frames(1);
  const uint64_t before = Layouts();
  text->SetText("12345");
  Frames(1);
  EXPECT_EQ(Layouts(), before);
  EXPECT_FALSE(text->Mesh().Verts().empty()) << "the text was rebuilt";
  static_cast<RectTransform&>(upper->transform()).SetSizeDelta({10, 10});
  Frames(1);
  EXPECT_GT(Layouts(), before);
  EXPECT_EQ(PressReaches(), "lower") << "the upper one shrank away from the press";
}

}  // namespace

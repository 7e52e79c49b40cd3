// A raycast between layouts sees the UI as it is at the call: the last layout's lists are reused
// only while nothing they depend on has changed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Two canvases and three rectangles whose drawing order is known: `back` and `panel` are siblings
// on the first canvas, and `front` is inside `panel`.
class Raycast : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Two overlapping squares at the screen's centre, the front one drawn last; a panel holds i
    back = Square("back", nullptr);
    panel = Child("panel");
    // The panel covers the canvas but has no graphic, so it is not among the expected hits. It
    // lets a test switch off or reorder `front` through its parent.
    Place(*panel, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    front = Square("front", panel);
    second = GameObject::Create<RectTransform>("second");
    secondCanvas = second->AddComponent<Canvas>();
    secondCanvas->SetSortingOrder(-1);  // drawn under the first canvas
    // Gives the layout a chance to take in both canvases before a test changes anything.
    Frames(2);
  }
  GameObject* Square(const std::string& name, GameObject* parent) {
    GameObject* o = Child(name, parent);
    Place(*o, {0.5f, 0.5f}, {0, 0}, {200, 200});
    o->AddComponent<Image>();
    return o;
  }
  // The names of what the centre of the screen hits, top-most firs
  static std::vector<std::string> HitsAtCentre() {
    std::vector<std::string> names;
    // Half of the 540x960 screen, in pixels. No frame is run here, so the caller decides whether a
    // layout comes between a change and the raycast.
    for (Graphic* g : Runtime::GetSystem<EventSystem>().RaycastAll({270, 480})) names.push_back(g->gameObject().Name());
    return names;
  }
  GameObject* back = nullptr;
  GameObject* panel = nullptr;
  GameObject* front = nullptr;
  GameObject* second = nullptr;
  Canvas* secondCanvas = nullptr;
};

TEST_F(Raycast, SeesEveryChangeMadeSinceTheLastLayoutAtOnce) {
  ASSERT_EQ(HitsAtCentre(), (std::vector<std::string>{"front", "back"}));
  struct Change {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> hits;
  };
  // The lambdas read the fields through `this` when they are called, so one list serves all rounds
  // although SetUp replaces the objects each time. In the two reordering cases `back` comes to be
  // drawn after `front`, once because the whole panel moves before it and once because it joins
  // the panel as its last child.
  const std::vector<Change> changes = {
      {"nothing", [] {}, {"front", "back"}},
      {"a parent switched off", [this] { panel->SetActive(false); }, {"back"}},
      {"a graphic disabled", [this] { front->GetComponent<Image>()->SetEnabled(false); }, {"back"}},
      {"the sibling order changed", [this] { panel->transform().SetAsFirstSibling(); }, {"back", "front"}},
      {"moved to another parent", [this] { back->transform().SetParent(&panel->transform(), false); },
       {"back", "front"}},
      {"a graphic added", [this] { Square("added", nullptr); }, {"added", "front", "back"}},
      {"a graphic under the other canvas",
       [this] {
         GameObject* o = GameObject::Create<RectTransform>("under", &second->transform());
         Place(*o, {0.5f, 0.5f}, {0, 0}, {200, 200});
         o->AddComponent<Image>();
       },
       {"front", "back", "under"}},
      {"the canvases' order changed",
       [this] {
         GameObject* o = GameObject::Create<RectTransform>("over", &second->transform());
         Place(*o, {0.5f, 0.5f}, {0, 0}, {200, 200});
         o->AddComponent<Image>();
         // The frame lets a layout record "over" while its canvas is still the lower one. The
         // change of sorting order is then the one thing left for the raycast to notice.
         Frames(1);
         secondCanvas->SetSortingOrder(5);
       },
       {"over", "front", "back"}},
      {"moved away (no layout needed)",
       [this] { static_cast<RectTransform&>(front->transform()).SetAnchoredPosition({400, 0}); },
       {"back"}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh scene, as the changes are not undone. The first round discards the
    // scene gtest set up, and gtest's own TearDown ends the last one.
    TearDown();
    SetUp();
    ASSERT_EQ(HitsAtCentre(), (std::vector<std::string>{"front", "back"}));  // the last layout's lists in use
    c.make();
    EXPECT_EQ(HitsAtCentre(), c.hits) << "at once";
    Frames(1);
    EXPECT_EQ(HitsAtCentre(), c.hits) << "after the next layout";
  }
}

TEST_F(Raycast, ADestroyedGraphicIsNotHitOnceItGoes) {
  Object::Destroy(front);
  EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"front", "back"})) << "destroys take effect at the frame's end";
  Frames(1);
  EXPECT_EQ(HitsAtCentre(), std::vector<std::string>{"back"});
  // Only the component goes this time: the object stays in place, but has no graphic left to hit.
  Object::Destroy(back->GetComponent<Image>());
  Frames(1);
  EXPECT_TRUE(HitsAtCentre().empty());
}

}  // namespace

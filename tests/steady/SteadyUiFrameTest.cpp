// The UI's share of a frame, counted: laying canvases out again, rebuilding changed texts and
// finding what is under the pointer reuse the room the first frames made.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class Clicks : public Behaviour {
 public:
  void Count() { ++count; }
  int count = 0;
};

// A HUD: a counter, a timer, a few images and a button, with a window that opens and closes.
class SteadyUiFrame : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    counter = AddText("counter", {100, 1800}, "0");
    timer = AddText("timer", {900, 1800}, "0:00");
    for (int i = 0; i < 4; ++i) Place(*AddImage("icon" + std::to_string(i)), {0, 0}, {100.0f + 150 * i, 1600}, {100, 100});
    GameObject* b = AddImage("button");
    Place(*b, {0, 0}, {400, 400}, {300, 200});
    clicks = GameObject::Create("clicks")->AddComponent<Clicks>();
    b->AddComponent<Button>()->onClick().AddListener(clicks, &Clicks::Count);
    window = Child("window");
    Place(*window, {0, 0}, {0, 0}, {1080, 1920});
    AddImage("backdrop", window);
    AddText("title", {540, 1200}, "LEVEL COMPLETE", window);
  }
  GameObject* AddImage(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = Child(name, parent);
    o->AddComponent<Image>();
    return o;
  }
  Text* AddText(const std::string& name, Vector2 at, const std::string& text, GameObject* parent = nullptr) {
    GameObject* o = Child(name, parent);
    Place(*o, {0, 0}, at, {400, 100});
    Text* t = o->AddComponent<Text>();
    t->SetText(text);
    return t;
  }
  // Plays `frames` frames, `each` before every one of them.
  void Run(int frames, const std::function<void(int)>& each) {
    for (int i = 0; i < frames; ++i) {
      {
        const steady::Uncounted aside;  // the test's own setting up of the frame
        each(i);
      }
      Frames(1);
    }
  }

  Text* counter = nullptr;
  Text* timer = nullptr;
  Clicks* clicks = nullptr;
  GameObject* window = nullptr;
};

TEST_F(SteadyUiFrame, FramesThatChangeTheUiAllocateNothingOnceUnderWay) {
  // Each is played for a while, then counted while it goes on the same way.
  const std::vector<std::pair<std::string, std::function<void(int)>>> cases = {
      {"nothing changes", [](int) {}},
      {"texts change every frame",
       [this](int i) {
         counter->SetText(std::to_string(i % 1000));
         timer->SetText(std::to_string(i / 60 % 10) + ":" + std::to_string(i % 60 / 10) + std::to_string(i % 10));
       }},
      {"a window opens and closes, laying everything out again",
       [this](int i) { window->SetActive(i % 2 == 0); }},
      {"the pointer presses and releases the button",
       [this](int i) {
         if (i % 2 == 0) input_.Press({275, 250});
         else input_.Release();
       }},
      {"the pointer moves about pressing nothing",
       [this](int i) {
         if (i % 2 == 0) input_.Press({static_cast<float>(i % 540), 50});
         else input_.Release();
       }},
  };
  for (const auto& [name, each] : cases) {
    SCOPED_TRACE(name);
    Run(120, each);
    steady::BeginCounting();
    Run(240, [&, &each = each](int i) { each(120 + i); });
    EXPECT_EQ(steady::EndCounting(), 0);
  }
  EXPECT_EQ(clicks->count, 180) << "every press and release on the button clicked it";
}

}  // namespace

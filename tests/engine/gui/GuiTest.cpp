/*
 * Drives the GUI with made-up pointer input, frame by frame, and checks both what the controls
 * report and the state their caller keeps. Panel draws in OnGUI and holds its own window
 * rectangle, scroll offset and counters, and it notes where its controls ended up so that the
 * tests know where to press. Nothing happens between frames: input is set, frames are stepped, and
 * then the panel is read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/testing/TestInput.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A debug-tool-like window: a button, a toggle and a growing scrolled list.
class Panel : public Behaviour {
 public:
  void OnGUI() override {
    if (GUI::Button(Rect{300, 700, 200, 60}, "Free")) ++freePresses;
    // The rectangle goes both ways: dragging the title bar changes it, and a value the owner
    // writes is taken up at the next frame.
    GUI::Window("Console", window, [this] {
      if (GUI::Button("Clear", "Clear the contents of the console.")) ++clears;
      // Has to be read straight after its control, because the next control drawn replaces it.
      clearRect = GUI::LastItemRect();
      GUI::SameLine();
      collapsed = GUI::Toggle(collapsed, "Collapse");
      toggleRect = GUI::LastItemRect();
      GUI::ScrollView("list", scroll, 120, followBottom, [this] {
        for (int i = 0; i < lines; ++i) GUI::Text("line " + std::to_string(i));
      });
    });
  }
  void Update() override { outsidePass = GUI::Button(Rect{0, 0, 10, 10}, "x"); }

  Rect window{20, 20, 400, 300};
  Rect clearRect, toggleRect;
  Vector2 scroll;
  bool followBottom = true;
  int lines = 3;
  int freePresses = 0, clears = 0;
  bool collapsed = false;
  // Starts true, so the false that the test looks for can only come from the call in Update.
  bool outsidePass = true;
};

class Gui : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The height must agree with the 960 that Screen() subtracts from.
    Screen::SetSize(540, 960);
    Runtime::SetInputSource(&input_);
    panel_ = GameObject::Create("panel")->AddComponent<Panel>();
    // Lets the panel draw, so that the rectangles of its controls are filled in before a test aims
    // at them.
    Frames(2);
  }
  // GUI rectangles count from the top; the engine's pointer from the bottom.
  static Vector2 Screen(float x, float y) { return {x, 960.0f - y}; }
  // For the rectangle {300, 700, 200, 60} the centre is (400, 730) from the top, which becomes
  // (400, 230) for the pointer.
  static Vector2 CentreOf(const Rect& r) { return Screen(r.x + r.width / 2, r.y + r.height / 2); }
  // A click counts when the pointer is let go, so the press gets a frame of its own before the
  // release.
  void Tap(Vector2 at) {
    input_.Press(at);
    Frames(1);
    input_.Release();
    Frames(1);
  }
  // Passes through the halfway point with the pointer still down, so the GUI sees a movement and
  // not just two places, and the end is held before the release.
  void Drag(Vector2 from, Vector2 to) {
    input_.Press(from);
    Frames(2);
    input_.Press({(from.x + to.x) / 2, (from.y + to.y) / 2});
    Frames(1);
    input_.Press(to);
    Frames(2);
    input_.Release();
    Frames(1);
  }

  testkit::TestInput input_;
  Panel* panel_ = nullptr;
};

TEST_F(Gui, AButtonIsPressedByAClickOnItOnly) {
  Tap(Screen(400, 730));
  EXPECT_EQ(panel_->freePresses, 1);
  Tap(Screen(250, 730));  // beside it
  Tap(Screen(400, 800));
  EXPECT_EQ(panel_->freePresses, 1);
  input_.Press(Screen(400, 730));  // pressed but not yet released
  Frames(3);
  EXPECT_EQ(panel_->freePresses, 1);
  input_.Release();
  Frames(1);
  EXPECT_EQ(panel_->freePresses, 2);
}

TEST_F(Gui, WindowControlsClickAndToggle) {
  // Without a drawn rectangle the taps below would aim at nothing, so the test stops here.
  ASSERT_GT(panel_->clearRect.width, 0.0f);
  Tap(CentreOf(panel_->clearRect));
  EXPECT_EQ(panel_->clears, 1);
  Tap(CentreOf(panel_->toggleRect));
  EXPECT_TRUE(panel_->collapsed);
  Tap(CentreOf(panel_->toggleRect));
  EXPECT_FALSE(panel_->collapsed);
  EXPECT_EQ(panel_->clears, 1);
}

TEST_F(Gui, TheWindowIsDraggedByItsTitleBarOnly) {
  // The window starts at (20, 20), so y = 28 is 8 below its top edge, in the title bar. A drag of
  // 100 both ways should bring it to (120, 120).
  Drag(Screen(150, 28), Screen(250, 128));
  EXPECT_NEAR(panel_->window.x, 120.0f, 1.0f);
  EXPECT_NEAR(panel_->window.y, 120.0f, 1.0f);
  Drag(Screen(300, 300), Screen(350, 380));  // in the body: the window stays
  EXPECT_NEAR(panel_->window.x, 120.0f, 1.0f);
  EXPECT_NEAR(panel_->window.y, 120.0f, 1.0f);
  panel_->window.x = 10;  // the owner may still place it
  Frames(1);
  EXPECT_NEAR(panel_->window.x, 10.0f, 1.0f);
}

TEST_F(Gui, AScrollViewAtTheBottomFollowsNewLines) {
  panel_->lines = 40;
  Frames(3);
  const float bottom = panel_->scroll.y;
  // Forty lines are far taller than the view of 120, so a view that follows the bottom must have
  // scrolled well down.
  EXPECT_GT(bottom, 100.0f);
  panel_->lines = 60;
  Frames(3);
  EXPECT_GT(panel_->scroll.y, bottom + 100.0f);

  panel_->scroll.y = 0;  // the user scrolled up: new lines leave it there
  Frames(1);
  panel_->lines = 80;
  Frames(3);
  EXPECT_FLOAT_EQ(panel_->scroll.y, 0.0f);
}

class Thrower : public Behaviour {
 public:
  void OnGUI() override {
    Vector2 scroll;
    GUI::Window("Broken", rect, [&] {
      // The throw comes from inside a scroll view inside a window, so both are still open when the
      // exception leaves.
      GUI::ScrollView("list", scroll, 50, false, [] { throw std::runtime_error("drawing failed"); });
    });
  }
  Rect rect{0, 400, 200, 200};
};

TEST_F(Gui, AThrowingWindowLeavesTheFrameWhole) {
  GameObject::Create("thrower")->AddComponent<Thrower>();
  Frames(3);  // the error is logged; the other windows go on working
  EXPECT_TRUE(Logged(LogType::Exception, "drawing failed"));
  // The button belongs to another component, so a counted press shows that drawing and input still
  // work for the rest.
  Tap(Screen(400, 730));
  EXPECT_EQ(panel_->freePresses, 1);
}

TEST_F(Gui, CallsOutsideTheGuiPassDoNothing) {
  Frames(1);
  EXPECT_FALSE(panel_->outsidePass);
  GUIStyle style;
  style.fontSize = 30;
  GUI::Label(Rect{0, 0, 100, 40}, "ignored", style);  // no pass is open: harmless
  EXPECT_FALSE(GuiSystem::Ready());
}

}  // namespace

/*
 * Decides by experiment which UI button, if any, gets a pointer press or a scripted click, and
 * what the game underneath still sees of it. Tests build buttons on the fixture's canvas, send
 * input through Tap, input_.Press and Release, or input_.Click, and read the outcome from a
 * listener's log. Pointer positions are screen pixels while rectangles are canvas units, two to a
 * pixel. After a raw press or release the tests run Frames before they look at its effect. The
 * later groups add one component that polls the pointer as a game would and one that claims
 * presses for itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;

namespace {

// Logs listener calls in one list, so comparing the list checks who was called, how often and in
// what order, and also catches a click that reached two buttons.
class Recorder : public Behaviour {
 public:
  void A() { calls.push_back("A"); }
  void B() { calls.push_back("B"); }
  std::vector<std::string> calls;
};

// Adds a recorder to the UI fixture. Its object has no parent, so it stays readable after a test
// deactivates or destroys the canvas or a window.
class ButtonClick : public ui_test::UiFixture {
 protected:
  // A button with an image; rect in canvas units from the bottom-left corner.
  Button* MakeButton(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = Child(name, parent);
    Place(*o, {0, 0}, position, size);
    // The image is what the pointer hits and also what the button tints; no test sets the target
    // graphic by hand.
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  Recorder* rec_ = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    rec_ = GameObject::Create("recorder")->AddComponent<Recorder>();
  }
};

// The lower button spans 100 to 500 on both axes and the upper one 300 to 700, so they share the
// square from 300 to 500. A click there must not fall through to the second button.
TEST_F(ButtonClick, OverlappingButtonsOnlyTheTopOneGetsTheClick) {
  Button* lower = MakeButton("lower", {100, 100}, {400, 400});
  Button* upper = MakeButton("upper", {300, 300}, {400, 400});  // later sibling: drawn on top
  lower->onClick().AddListener(rec_, &Recorder::A);
  upper->onClick().AddListener(rec_, &Recorder::B);

  Tap({200, 200});  // canvas (400, 400): inside both
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"B"}));
  Tap({75, 75});  // canvas (150, 150): only the lower one
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"B", "A"}));
  Tap({500, 900});  // nothing there
  EXPECT_EQ(rec_->calls.size(), 2u);
}

// The panel is a later sibling that covers the whole canvas. It handles no clicks, yet as a
// raycast target it stops the pointer and counts as being under it. Clearing that flag takes it
// out of the hit search while it stays enabled.
TEST_F(ButtonClick, ANonButtonGraphicOnTopBlocksAndAPassThroughOneDoesNot) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  button->onClick().AddListener(rec_, &Recorder::A);
  GameObject* panel = Child("panel");
  Place(*panel, {0, 0}, {0, 0}, {1080, 1920});
  auto* image = panel->AddComponent<Image>();

  Tap({150, 150});
  EXPECT_TRUE(rec_->calls.empty());
  EXPECT_TRUE(Runtime::GetSystem<EventSystem>().IsPointerOverGameObject());

  image->SetRaycastTarget(false);
  Tap({150, 150});
  EXPECT_EQ(rec_->calls.size(), 1u);
}

// At scale zero the window has no area to hit, so both taps pass to the button below: (270, 480)
// is canvas (540, 960), the window's centre, and (10, 10) is well outside it. At full scale the
// window takes the tap at its centre, so the count stays at 2.
TEST_F(ButtonClick, AWindowScaledToNothingCatchesNoClicks) {
  Button* below = MakeButton("below", {0, 0}, {1080, 1920});
  below->onClick().AddListener(rec_, &Recorder::A);
  GameObject* window = Child("window");
  Place(*window, {0.5f, 0.5f}, {0, 0}, {600, 400});
  window->AddComponent<Image>();
  window->transform().SetLocalScale({0, 0, 1});  // closed: scaled away
  Tap({270, 480});
  Tap({10, 10});
  EXPECT_EQ(rec_->calls.size(), 2u);
  window->transform().SetLocalScale({1, 1, 1});
  Tap({270, 480});
  EXPECT_EQ(rec_->calls.size(), 2u);
}

// The label has no Button of its own, so a hit on its image has to climb to the parent to find
// one. It spans 200 to 400 by 250 to 350 on the canvas, which holds the tapped point.
TEST_F(ButtonClick, AClickOnAChildGraphicReachesTheButtonAbove) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  button->onClick().AddListener(rec_, &Recorder::A);
  GameObject* label = Child("label", &button->gameObject());
  Place(*label, {0.5f, 0.5f}, {0, 0}, {200, 100});
  label->AddComponent<Image>();
  Tap({150, 150});  // canvas (300, 300): the label at the button's centre
  EXPECT_EQ(rec_->calls.size(), 1u);
}

// A click needs the release to land on the button that was pressed. The tint is kept apart from
// the graphic's own colour, which is why the two are checked separately.
TEST_F(ButtonClick, ReleasingElsewhereCancelsAndThePressTintShowsWhileHeld) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  button->onClick().AddListener(rec_, &Recorder::A);
  Graphic* target = button->TargetGraphic();
  ASSERT_NE(target, nullptr);

  input_.Press({150, 150});
  Frames(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(target->Tint(), button->Colors().pressedColor);
  EXPECT_EQ(target->Color(), Color::white());  // the colour itself is untouched
  input_.Press({500, 900});  // dragged away (the press moves the pointer)
  // No frame runs between the drag and the release, so the release has to be judged by where the
  // pointer is now, not by where the last frame saw it.
  input_.Release();
  Frames(1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(target->Tint(), button->Colors().normalColor);
  EXPECT_TRUE(rec_->calls.empty());
}

// The disabled tint is expected straight after SetInteractable, with no frame in between. Press()
// is refused in that state too, and reports it by returning false.
TEST_F(ButtonClick, ADisabledButtonIgnoresClicksAndShowsTheDisabledTint) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  button->onClick().AddListener(rec_, &Recorder::A);
  button->SetInteractable(false);
  EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().disabledColor);
  Tap({150, 150});
  EXPECT_FALSE(button->Press());
  EXPECT_TRUE(rec_->calls.empty());
  button->SetInteractable(true);
  Tap({150, 150});
  EXPECT_EQ(rec_->calls.size(), 1u);
}

// Methods on an object and plain callables share one event. The first press logs A then B, in the
// order they were added, and the lambdas give 1 + 10 = 11.
TEST_F(ButtonClick, ListenersAreAddedRemovedAndRemovedAll) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  int lambdaCalls = 0;
  auto& onClick = button->onClick();
  onClick.AddListener(rec_, &Recorder::A);
  onClick.AddListener(rec_, &Recorder::B);
  // A lambda has no object and method to name it by, so the returned delegate is what identifies
  // it for removal.
  const Delegate<> counter = onClick.AddListener([&] { ++lambdaCalls; });
  onClick.AddListener([&] { lambdaCalls += 10; });
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(lambdaCalls, 11);

  onClick.RemoveListener(rec_, &Recorder::A);
  onClick.RemoveListener(counter);  // only that callable goes
  // B and the second lambda are left: the log gains one more B and the count goes from 11 to 21.
  button->Press();
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"A", "B", "B"}));
  EXPECT_EQ(lambdaCalls, 21);

  onClick.RemoveAllListeners();
  EXPECT_EQ(onClick.ListenerCount(), 0u);
  // Pressing with no listeners is harmless; the log keeps its 3 entries.
  button->Press();
  EXPECT_EQ(rec_->calls.size(), 3u);
}

// The tap falls on both buttons, which are on different canvases, so sibling order cannot settle
// it and the sorting order must. Deactivating the overlay lets the same tap through.
TEST_F(ButtonClick, HigherSortingOrderCanvasIsOnTop) {
  Button* below = MakeButton("below", {0, 0}, {1080, 1920});
  below->onClick().AddListener(rec_, &Recorder::A);
  GameObject* overlay = GameObject::Create<RectTransform>("Overlay");
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  overlay->AddComponent<CanvasScaler>();
  Button* above = MakeButton("above", {0, 0}, {1080, 1920}, overlay);
  above->onClick().AddListener(rec_, &Recorder::B);
  Tap({270, 480});
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"B"}));
  overlay->SetActive(false);
  Tap({270, 480});
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"B", "A"}));
}

// The camera sits 20 units out on x and looks along -x at a sign at the origin. The sign's width
// of 200 at scale 0.01 runs along z from -1 to 1, so z 0.9 is still on the button and 1.2 is past
// its edge.
TEST_F(ButtonClick, AWorldSpaceButtonIsHitThroughTheMainCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({20, 0, 0});
  cam->transform().SetRotation(Quaternion::LookRotation({-1, 0, 0}));
  auto* camera = cam->AddComponent<Camera>();
  camera->SetIsMainCamera(true);
  GameObject* world = GameObject::Create<RectTransform>("sign");
  world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  auto& rt = static_cast<RectTransform&>(world->transform());
  rt.SetSizeDelta({200, 100});
  rt.SetPosition({0, 0, 0});
  rt.SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units, facing the camera
  rt.SetRotation(Quaternion::LookRotation({-1, 0, 0}));
  GameObject* b = GameObject::Create<RectTransform>("button", &world->transform());
  // Anchors at opposite corners with a zero size delta make the button fill the sign.
  static_cast<RectTransform&>(b->transform()).SetAnchors({0, 0}, {1, 1});
  static_cast<RectTransform&>(b->transform()).SetSizeDelta({0, 0});
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick().AddListener(rec_, &Recorder::A);

  // Taps take screen points, so the world points are projected through the main camera first.
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  const Vector3 edge = camera->WorldToScreenPoint({0, 0, 0.9f});
  const Vector3 beyond = camera->WorldToScreenPoint({0, 0, 1.2f});
  Tap({centre.x, centre.y});
  Tap({edge.x, edge.y});
  EXPECT_EQ(rec_->calls.size(), 2u);
  Tap({beyond.x, beyond.y});
  EXPECT_EQ(rec_->calls.size(), 2u);
  // An overlay in front blocks it.
  GameObject* panel = Child("panel");
  Place(*panel, {0, 0}, {0, 0}, {1080, 1920});
  panel->AddComponent<Image>();
  Tap({centre.x, centre.y});
  EXPECT_EQ(rec_->calls.size(), 2u);
}

// The second button's name ends in the wanted name, so matching by bare suffix could press it and
// log B. The click is sent while the window is inactive and must be kept until the button can be
// pressed, without failing the run.
TEST_F(ButtonClick, ScriptClicksPressTheActiveButtonByPath) {
  GameObject* window = Child("gdprWindow");
  Place(*window, {0, 0}, {0, 0}, {1080, 1920});
  Button* submit = MakeButton("submitButton", {100, 100}, {200, 100}, window);
  submit->onClick().AddListener(rec_, &Recorder::A);
  Button* other = MakeButton("xsubmitButton", {400, 100}, {200, 100}, window);
  other->onClick().AddListener(rec_, &Recorder::B);
  window->SetActive(false);

  input_.Click("gdprWindow/submitButton");
  Frames(30);  // it waits for the button to appear
  EXPECT_TRUE(rec_->calls.empty());
  window->SetActive(true);
  Frames(1);
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(Runtime::Failure());
}

// Ways a button can be there and still out of a player's reach, each with how it comes within reach.
struct OutOfReach {
  // Becomes part of the test's name, so it must be unique here and hold only letters, digits or
  // underscores.
  const char* name;
  // Plain function pointers: the lambdas below convert to them because they capture nothing and
  // get their objects as arguments.
  void (*hide)(GameObject& window, GameObject& button, GameObject& cover);
  void (*reveal)(GameObject& window, GameObject& button, GameObject& cover);
};

class ScriptClickReach : public ButtonClick, public ::testing::WithParamInterface<OutOfReach> {};

// The button is hidden before the click is sent, so the wait starts with it out of reach. Sixty
// frames without a call show that the click is held back, and a single frame after the reveal must
// be enough to deliver it.
TEST_P(ScriptClickReach, WaitsUntilAPlayerCouldPressTheButton) {
  GameObject* window = Child("gdprWindow");
  Place(*window, {0.5f, 0.5f}, {0, 0}, {800, 600});
  Button* submit = MakeButton("submitButton", {100, 100}, {300, 120}, window);
  submit->onClick().AddListener(rec_, &Recorder::A);
  // A full-screen backdrop in front of the window, not catching clicks until a case says so.
  GameObject* cover = Child("blackout");
  Place(*cover, {0, 0}, {0, 0}, {1080, 1920});
  cover->AddComponent<Image>()->SetRaycastTarget(false);
  GetParam().hide(*window, submit->gameObject(), *cover);

  input_.Click("gdprWindow/submitButton");
  Frames(60);
  EXPECT_TRUE(rec_->calls.empty());
  GetParam().reveal(*window, submit->gameObject(), *cover);
  Frames(1);
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(Runtime::Failure());
}

// Leaves z at 1, so only the flat size changes.
void Scale(GameObject& o, float s) { o.transform().SetLocalScale({s, s, 1}); }
// The object must have an Image.
void Catch(GameObject& o, bool on) { o.GetComponent<Image>()->SetRaycastTarget(on); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptClickReach,
    ::testing::Values(
        // The window pops in from nothing: any size above nothing is pressable.
        OutOfReach{"WindowScaledToNothing", [](GameObject& w, GameObject&, GameObject&) { Scale(w, 0); },
                   [](GameObject& w, GameObject&, GameObject&) { Scale(w, 0.4f); }},
        OutOfReach{"ButtonSquashedFlatInY", [](GameObject&, GameObject& b, GameObject&) { b.transform().SetLocalScale({1, 0, 1}); },
                   [](GameObject&, GameObject& b, GameObject&) { Scale(b, 1); }},
        OutOfReach{"CoveredByABackdrop", [](GameObject&, GameObject&, GameObject& c) { Catch(c, true); },
                   [](GameObject&, GameObject&, GameObject& c) { Catch(c, false); }},
        OutOfReach{"OffTheScreen",
                   [](GameObject&, GameObject& b, GameObject&) {
                     // The x here counts from the window's left edge, at canvas (1080 - 800) / 2 =
                     // 140, so the button starts at 2140, past the canvas's width of 1080.
                     static_cast<RectTransform&>(b.transform()).SetAnchoredPosition({2000, 100});
                   },
                   [](GameObject&, GameObject& b, GameObject&) {
                     // Back to where MakeButton put it.
                     static_cast<RectTransform&>(b.transform()).SetAnchoredPosition({100, 100});
                   }},
        OutOfReach{"ParentInactive", [](GameObject& w, GameObject&, GameObject&) { w.SetActive(false); },
                   [](GameObject& w, GameObject&, GameObject&) { w.SetActive(true); }}),
    [](const ::testing::TestParamInfo<OutOfReach>& info) { return std::string(info.param.name); });

// The button spans 100 to 500 across, so its centre is at x 300. A panel 250 wide leaves that
// point free; one 350 wide covers it.
TEST_F(ButtonClick, AScriptClickPressesACoveredButtonOnlyWhereItsCentreIsFree) {
  Button* submit = MakeButton("submitButton", {100, 100}, {400, 200});
  submit->onClick().AddListener(rec_, &Recorder::A);
  // A panel over the button's left half: a finger at the centre still reaches the button.
  GameObject* panel = Child("panel");
  Place(*panel, {0, 0}, {0, 0}, {250, 1920});
  panel->AddComponent<Image>();
  input_.Click("submitButton");
  Frames(1);
  EXPECT_EQ(rec_->calls, (std::vector<std::string>{"A"}));
  // Over the centre: the click waits and at last fails the run, naming the path.
  Place(*panel, {0, 0}, {0, 0}, {350, 1920});
  input_.Click("submitButton");
  // These 660 frames outlast the wait; the 60 in ScriptClickReach do not.
  Frames(11 * 60);
  EXPECT_EQ(rec_->calls.size(), 1u);
  ASSERT_TRUE(Runtime::Failure());
  EXPECT_NE(Runtime::Failure()->find("submitButton"), std::string::npos);
}

// A button that cannot be pressed is treated like a covered one: the click is not dropped quietly
// but waits, then fails the run with the path in the message.
TEST_F(ButtonClick, AScriptClickOnAnUninteractableButtonTimesOut) {
  Button* submit = MakeButton("submitButton", {100, 100}, {200, 100});
  submit->SetInteractable(false);
  input_.Click("submitButton");
  Frames(11 * 60);
  ASSERT_TRUE(Runtime::Failure());
  EXPECT_NE(Runtime::Failure()->find("submitButton"), std::string::npos);
}

// The canvas goes while its button is held, when the event system has a pressed object to
// remember. The frame between Destroy and Release makes the release meet a button that is already
// gone.
TEST_F(ButtonClick, DestroyingTheCanvasLeavesNothingBehind) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  button->onClick().AddListener(rec_, &Recorder::A);
  input_.Press({150, 150});
  Frames(1);
  Destroy(canvasObject_);
  Frames(1);
  input_.Release();
  Frames(1);  // the pressed button is gone: nothing to send to
  EXPECT_TRUE(rec_->calls.empty());
  EXPECT_TRUE(Runtime::GetSystem<EventSystem>().Canvases().empty());
}

}  // namespace

namespace {

// What the game below the UI reads of the primary pointer, frame by frame.
class PointerReader : public Behaviour {
 public:
  // The three checks are independent: the first frame of a press logs both "down" and "held", and
  // the frame of the release logs only "up". A press held for one frame thus reads down, held, up;
  // a second frame would add another "held".
  void Update() override {
    if (Input::GetMouseButtonDown(0)) seen.push_back("down");
    if (Input::GetMouseButton(0)) seen.push_back("held");
    if (Input::GetMouseButtonUp(0)) seen.push_back("up");
  }
  std::vector<std::string> seen;
};

// What keeps a press from the game is a button that can take it, not just any graphic. The picture
// spans 600 to 900 by 1000 to 1300 on the canvas, so the press at (370, 570), canvas (740, 1140),
// is on it and still reaches the game.
TEST_F(ButtonClick, APressOnAButtonIsTheUisAloneAndAPressBesideItIsTheGames) {
  Button* button = MakeButton("button", {100, 100}, {400, 400});
  button->onClick().AddListener(rec_, &Recorder::A);
  GameObject* blocker = Child("picture");
  Place(*blocker, {0, 0}, {600, 1000}, {300, 300});
  blocker->AddComponent<Image>();  // takes clicks, but is no button
  auto* game = GameObject::Create("game")->AddComponent<PointerReader>();
  Frames(1);

  input_.Press({150, 150});  // on the button
  Frames(2);
  input_.Release();
  Frames(2);
  EXPECT_EQ(rec_->calls.size(), 1u);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(game->seen.empty()) << game->seen.front();

  input_.Press({10, 10});  // beside it
  Frames(1);
  input_.Release();
  Frames(1);
  EXPECT_EQ(game->seen, (std::vector<std::string>{"down", "held", "up"}));

  game->seen.clear();
  input_.Press({370, 570});  // on the picture: not a button, so the game has it too
  Frames(1);
  input_.Release();
  Frames(1);
  EXPECT_EQ(game->seen, (std::vector<std::string>{"down", "held", "up"}));

  game->seen.clear();
  button->SetInteractable(false);  // a button that cannot be pressed takes nothing
  input_.Press({150, 150});
  Frames(1);
  // There is no "up" because the pointer has not been released yet.
  EXPECT_EQ(game->seen, (std::vector<std::string>{"down", "held"}));
}

}  // namespace

namespace {

// A window that keeps every press on it from the game, as a modal window does.
class PressKeeper : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override {
    ++downs;
    // Hides the press from the Input queries that PointerReader makes, including those in the
    // frame the press arrives.
    Input::ClaimPointer();
  }
  int downs = 0;
};

// The button is a child of the window, so a press it turns down climbs to the window's handler,
// while one it accepts stops there and leaves downs at 0. The log is never cleared, so the last
// check covers both presses: the button kept the first from the game and ClaimPointer the second.
TEST_F(ButtonClick, APressOnADisabledButtonGoesOnToWhatHandlesPressesAboveIt) {
  GameObject* window = Child("window");
  Place(*window, {0, 0}, {0, 0}, {1080, 1920});
  window->AddComponent<Image>();
  auto* keeper = window->AddComponent<PressKeeper>();
  Button* button = MakeButton("button", {100, 100}, {400, 400}, window);
  button->onClick().AddListener(rec_, &Recorder::A);
  auto* game = GameObject::Create("game")->AddComponent<PointerReader>();
  Frames(1);

  input_.Press({150, 150});  // an enabled button keeps the press itself
  Frames(1);
  input_.Release();
  Frames(1);
  EXPECT_EQ(rec_->calls.size(), 1u);
  EXPECT_EQ(keeper->downs, 0);

  button->SetInteractable(false);
  input_.Press({150, 150});
  Frames(1);
  input_.Release();
  Frames(1);
  EXPECT_EQ(rec_->calls.size(), 1u) << "no click";
  EXPECT_EQ(keeper->downs, 1) << "the window under it has the press";
  EXPECT_TRUE(game->seen.empty()) << game->seen.front();
}

}  // namespace

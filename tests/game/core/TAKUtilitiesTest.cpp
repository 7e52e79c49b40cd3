/*
 * Checks the shared helpers: digit grouping, screen shape, conversion of a screen point into a
 * canvas parent's space, and listing of enum values. The canvas tests build a canvas, a panel and
 * an invoker nested in that order, and work out the expected point from the scales between them.
 * The others compare against fixed values.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TAKUtilities.h"
#include "tests/game/support/GameFixture.h"

using TAK::Common::TAKUtilities;

namespace {

enum class Shuffled { Zero = 0, Five = 5, Minus = -3, Two = 2 };
// Listed in neither numeric nor declared order, so the ascending result can only come from sorting
// by value.
TAK_ENUM_VALUES(Shuffled, Five, Zero, Minus, Two)

struct GivenValueCase {
  int count;
  const char* separator;
  const char* text;
};

class GivenValue : public ::testing::TestWithParam<GivenValueCase> {};

TEST_P(GivenValue, GroupsInThreesAboveFourDigits) {
  const GivenValueCase& c = GetParam();
  EXPECT_EQ(TAKUtilities::GetGivenValue(c.count, c.separator), c.text);
}

// Grouping starts at five digits, so 9999 stays plain and 10000 becomes 10,000. Groups after the
// first keep their zeros: 1001001 gives 1,001,001, not 1,1,1. The separator may be empty or longer
// than one character, and the two ends of the int range are covered.
INSTANTIATE_TEST_SUITE_P(Table, GivenValue,
                         ::testing::Values(GivenValueCase{0, ",", "0"},                      //
                                           GivenValueCase{999, ",", "999"},                  //
                                           GivenValueCase{1000, ",", "1000"},                // four digits stay plain
                                           GivenValueCase{9999, ",", "9999"},                //
                                           GivenValueCase{10000, ",", "10,000"},             //
                                           GivenValueCase{12345, ",", "12,345"},             //
                                           GivenValueCase{100001, ",", "100,001"},           //
                                           GivenValueCase{999999, ",", "999,999"},           //
                                           GivenValueCase{1000000, ",", "1,000,000"},        // leading 1000 split
                                           GivenValueCase{1000999, ",", "1,000,999"},        //
                                           GivenValueCase{1234567, ",", "1,234,567"},        //
                                           GivenValueCase{1001001, ",", "1,001,001"},        //
                                           GivenValueCase{INT_MAX, ",", "2,147,483,647"},    //
                                           GivenValueCase{10000, "", "10000"},               //
                                           GivenValueCase{10000, " ", "10 000"},             //
                                           GivenValueCase{1234567, ". ", "1. 234. 567"},     //
                                           GivenValueCase{-5, ",", "-5"},                    //
                                           GivenValueCase{-12345, ",", "-12345"},            // negatives never grouped
                                           GivenValueCase{INT_MIN, ",", "-2147483648"}));

class ScreenShape : public game_testing::GameFixture {};

TEST_F(ScreenShape, SizeAndOrientationFollowTheScreen) {
  struct Case {
    int w, h;
    bool portrait, landscape;
  };
  // A square screen counts as neither portrait nor landscape, so one of the two is not simply the
  // opposite of the other.
  for (const Case c : {Case{540, 960, true, false}, Case{960, 540, false, true}, Case{700, 700, false, false}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(TAKUtilities::GetGameSize(), engine::Vector2(static_cast<float>(c.w), static_cast<float>(c.h)));
    EXPECT_EQ(TAKUtilities::IsPortrait(), c.portrait) << c.w << "x" << c.h;
    EXPECT_EQ(TAKUtilities::IsLandscape(), c.landscape) << c.w << "x" << c.h;
  }
  // The size is held by the engine and not by the test, so the portrait size is set again at the
  // end.
  engine::Screen::SetSize(540, 960);
}

class CanvasPoint : public game_testing::GameFixture {
 protected:
  // canvas / panel / invoker, the panel moved off the canvas centre.
  engine::RectTransform* Build(engine::RenderMode mode, float scalerFactor) {
    engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::CanvasScaler>()->SetScaleFactor(scalerFactor);
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(mode);
    engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("panel", &canvasObject->transform());
    // Off the centre on purpose: a point measured from the canvas instead of the parent panel
    // would come out wrong.
    panel->transform().SetLocalPosition({40.0f, -20.0f, 0.0f});
    engine::GameObject* invoker = engine::GameObject::Create<engine::RectTransform>("invoker", &panel->transform());
    // The object was created with a RectTransform as its transform, so the cast succeeds.
    return dynamic_cast<engine::RectTransform*>(&invoker->transform());
  }
};

TEST_F(CanvasPoint, OnAnOverlayCanvasTheScreenPointLandsInTheParentsSpaceTimesTheScalerFactor) {
  // 540x960 against the 1080x1920 reference: the canvas is scaled by 0.5 around the screen centre.
  engine::RectTransform* invoker = Build(engine::RenderMode::ScreenSpaceOverlay, 1.0f);
  const engine::Vector3 panelOnScreen = invoker->Parent()->Position();
  // The canvas centre is at 270 on a screen 540 wide, and the panel's offset of 40 shrinks to 20
  // at scale 0.5.
  EXPECT_FLOAT_EQ(panelOnScreen.x, 270.0f + 20.0f);
  // An offset of 50 by 25 pixels divided by the scale of 0.5 gives 100 by 50 in the panel's space,
  // and the factor of 1 leaves it so.
  const engine::Vector2 p = TAKUtilities::GetCanvasPoint(*invoker, {panelOnScreen.x + 50.0f, panelOnScreen.y + 25.0f});
  EXPECT_NEAR(p.x, 100.0f, 1e-3f);
  EXPECT_NEAR(p.y, 50.0f, 1e-3f);
}

TEST_F(CanvasPoint, TheScalerFactorMultipliesTheResult) {
  engine::RectTransform* invoker = Build(engine::RenderMode::ScreenSpaceOverlay, 3.0f);
  const engine::Vector3 panelOnScreen = invoker->Parent()->Position();
  const engine::Vector2 p = TAKUtilities::GetCanvasPoint(*invoker, {panelOnScreen.x + 50.0f, panelOnScreen.y});
  // 50 pixels are 100 units at scale 0.5, and the scaler factor of 3 makes them 300. The y offset
  // is zero and stays zero.
  EXPECT_NEAR(p.x, 300.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(CanvasPoint, OnAWorldSpaceCanvasTheMainCamerasRayMeetsTheParentsPlane) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  // GetCanvasPoint is not handed a camera, so the one it needs has to be marked as the main
  // camera.
  cameraObject->AddComponent<engine::Camera>()->SetIsMainCamera(true);
  engine::RectTransform* invoker = Build(engine::RenderMode::WorldSpace, 1.0f);
  engine::Transform* canvas = invoker->Parent()->Parent();
  canvas->SetPosition({0.0f, 0.0f, 5.0f});
  // At this scale the panel's offset of 40 and -20 becomes 0.4 and -0.2 in the world, and one
  // world unit is 100 canvas units.
  canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
  // The panel sits at (0.4, -0.2, 5); a point 1 unit right and 2 up of it, seen on screen.
  const engine::Vector3 target = invoker->Parent()->Position() + engine::Vector3{1.0f, 2.0f, 0.0f};
  // Projects a known world point to the screen, so the ray back through that pixel should meet the
  // panel's plane at the same point.
  const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(target);
  const engine::Vector2 p = TAKUtilities::GetCanvasPoint(*invoker, {screen.x, screen.y});
  // One unit right and two up divided by 0.01 give 100 and 200. Rounding errors grow a hundredfold
  // in the same step, hence the wider tolerance than in the overlay tests.
  EXPECT_NEAR(p.x, 100.0f, 0.05f);
  EXPECT_NEAR(p.y, 200.0f, 0.05f);
}

TEST(Utilities, EnumValuesComeInAscendingOrder) {
  EXPECT_EQ(TAKUtilities::GetEnumAsArray<Shuffled>(),
            (std::vector<Shuffled>{Shuffled::Minus, Shuffled::Zero, Shuffled::Two, Shuffled::Five}));
}

TEST(Utilities, FullDefaultSizeScreenIsFixed) {
  EXPECT_EQ(TAKUtilities::FullDefaultSizeScreen(), engine::Vector2(5.6f, 10.0f));
}

}  // namespace

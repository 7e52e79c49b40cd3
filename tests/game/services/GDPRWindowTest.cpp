/*
 * Shows the consent window and checks what its links and its submit button do. A tap is aimed from
 * the text's own layout and reaches the window as a link index; the address the window then opens
 * lands in the fixture's `opened` list. Link 0 is the terms and link 1 the privacy policy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/boot/WindowLoader.h"
#include "game/services/GDPRWindow.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LinkText.h"
#include "tests/game/support/WindowSetFixture.h"

using TAK::Components::LinkText;

namespace {

constexpr int kPopFrames = 30;

// The game's consent window, shown.
class ConsentLinks : public game_testing::WindowSetFixture {
 protected:
  void SetUp() override {
    WindowSetFixture::SetUp();
    windows->ShowGDPRWindow(nullptr);
    Frames(kPopFrames);
  }
  TAK::GDPR::UI::GDPRWindow& Window() const { return *windows->gdprWindow; }
  LinkText& Text() const { return *Window().linkText; }
  const std::string& Terms() const { return TAK::Main::Config::GlobalSettings::Instance().TermsOfUseLink(); }
  const std::string& Privacy() const { return TAK::Main::Config::GlobalSettings::Instance().PrivacyPolicyLink(); }

  // The middle of link `link` on the screen, from the text's own layout.
  engine::Vector2 LinkOnScreen(int link) {
    // Markers come in pairs, so link 1 lies between markers 2 and 3.
    const std::vector<int> markers = LinkText::Clean(Text().text()).markers;
    const auto& chars = Text().CachedTextGenerator().Characters();
    const float ppu = Text().PixelsPerUnit();
    const engine::Vector2 first = chars[markers[2 * link]].cursorPos;
    const engine::Vector2 after = chars[markers[2 * link + 1]].cursorPos;
    // Cursor positions are in the generator's pixels, so they are divided by `ppu` to get local
    // units. Half a font size down from the cursor's y is the middle of the line.
    const engine::Vector3 screen =
        Text().transform().TransformPoint({(first.x + after.x) * 0.5f / ppu, first.y / ppu - Text().FontSize() * 0.5f, 0.0f});
    return {screen.x, screen.y};
  }
};

TEST_F(ConsentLinks, TappingALinkOpensItsDocument) {
  Tap(LinkOnScreen(1));
  EXPECT_EQ(opened, std::vector<std::string>{Privacy()});
  Tap(LinkOnScreen(0));
  EXPECT_EQ(opened, (std::vector<std::string>{Privacy(), Terms()}));
  // Beside the links, and on the window's title, nothing opens.
  Tap(CentreOf(Window().transform().Find("Title")->gameObject()));
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ConsentLinks, OfTwoClicksInOneFrameTheFirstOpensAndAnUnknownLinkOpensTheTerms) {
  // Both calls arrive before a frame runs, so the window has to choose: the first is kept and the
  // second is dropped, not queued, as the three further frames show.
  Window().OnClickLink(1);
  Window().OnClickLink(0);
  EXPECT_TRUE(opened.empty());  // the window opens it in its own frame
  Frames(1);
  EXPECT_EQ(opened, std::vector<std::string>{Privacy()});
  Frames(3);
  EXPECT_EQ(opened.size(), 1u);
  Window().OnClickLink(7);
  Frames(1);
  EXPECT_EQ(opened, (std::vector<std::string>{Privacy(), Terms()}));
}

TEST_F(ConsentLinks, BothLinksShareOneLineAndTheirBoxesDoNotMeet) {
  const auto& bounds = Text().Bounds();
  ASSERT_EQ(bounds.size(), 2u);
  // Equal tops mean the same line; the strict gap in x keeps a tap from hitting both.
  EXPECT_FLOAT_EQ(bounds[0].max.y, bounds[1].max.y);
  EXPECT_LT(bounds[0].max.x, bounds[1].min.x);
}

TEST_F(ConsentLinks, SubmitStillTakesOnlyItsNewAction) {
  int first = 0, second = 0;
  Window().SetActionOnSubmit([&] { ++first; });
  Window().SetActionOnSubmit([&] { ++second; });
  Tap(*Window().submitButton);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace

/*
 * Exercises the set of system windows as a player meets it: object names, the consent text with
 * its two links, readable labels, pressable buttons and the backdrop that stops clicks. The usual
 * path is to show a window through the loader, run kPopFrames frames, and only then measure text
 * or send taps. Text checks rebuild the label first and read its cached generator, whose values
 * are in pixels and have to be converted with PixelsPerUnit before they are compared with the
 * layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/SystemWindow.h"
#include "game/boot/WindowLoader.h"
#include "game/services/GDPRWindow.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LinkText.h"
#include "game/services/RateUsWindow.h"
#include "tests/game/support/WindowSetFixture.h"

namespace {

// Frames to run after a window is shown, before its layout is measured or its buttons are tried.
constexpr int kPopFrames = 30;

class WindowSet : public game_testing::WindowSetFixture {
 protected:
  // Gives null for a path that does not exist, so a comparison with a field's object fails instead
  // of crashing.
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = windows->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Every label of the window shows all its lines; titles and button labels keep to one.
  void ExpectReadable(const engine::GameObject& window) const {
    for (engine::Text* text : window.GetComponentsInChildren<engine::Text>()) {
      SCOPED_TRACE(text->gameObject().Path());
      // The line count and heights below come from the cached generator, so it has to be brought
      // up to date first.
      text->Rebuild();
      const engine::TextGenerator& generator = text->CachedTextGenerator();
      // Guards Lines()[0] below. Being fatal inside a helper, it leaves only this function: the
      // window's other labels go unchecked, but the calling test carries on.
      ASSERT_GT(generator.LineCount(), 0);
      const float height = text->rectTransform().Size().y * text->PixelsPerUnit();
      // The first line's height stands for all of them: three lines of 50 pixels need a box at
      // least 150 high, less the small rounding allowance.
      EXPECT_LE(static_cast<float>(generator.LineCount()) * generator.Lines()[0].height, height + 0.01f);
      const std::string& name = text->gameObject().Name();
      if (name == "Title" || name == "Label") {
        EXPECT_EQ(generator.LineCount(), 1);
      }
      EXPECT_GE(text->FontSize(), 44);  // readable at phone size
    }
  }
};

TEST_F(WindowSet, ObjectsAreNamedAfterTheFieldsThatReferToThem) {
  EXPECT_EQ(&windows->blackout->gameObject(), Find("blackout"));
  EXPECT_EQ(&windows->hardUpdateWindow->gameObject(), Find("hardUpdateWindow"));
  EXPECT_EQ(&windows->gdprWindow->gameObject(), Find("gdprWindow"));
  EXPECT_EQ(&windows->rateusWindow->gameObject(), Find("rateusWindow"));
  EXPECT_EQ(&windows->hardUpdateWindow->button->gameObject(), Find("hardUpdateWindow/button"));
  EXPECT_EQ(&windows->gdprWindow->submitButton->gameObject(), Find("gdprWindow/submitButton"));
  EXPECT_EQ(&windows->rateusWindow->submitButton->gameObject(), Find("rateusWindow/submitButton"));
  EXPECT_EQ(&windows->rateusWindow->cancelButton->gameObject(), Find("rateusWindow/cancelButton"));
  for (const char* window : {"hardUpdateWindow", "gdprWindow", "rateusWindow"}) {
    EXPECT_FALSE(Find(window)->ActiveSelf()) << window;
  }
  // The backdrop is switched off by its component, while the windows above are inactive as
  // objects.
  EXPECT_FALSE(windows->blackout->Enabled());
}

TEST_F(WindowSet, TheConsentTextHoldsBothLinksOnOneLineTermsFirst) {
  const std::string& text = windows->gdprWindow->linkText->text();
  const size_t terms = text.find("[Terms of Use]");
  const size_t privacy = text.find("[Privacy Policy]");
  ASSERT_NE(terms, std::string::npos);
  ASSERT_NE(privacy, std::string::npos);
  EXPECT_LT(terms, privacy);
  EXPECT_EQ(text.substr(terms, privacy - terms).find('|'), std::string::npos);
  // Two markers for each link, its start and its end; the next test relies on this pairing.
  EXPECT_EQ(TAK::Components::LinkText::Clean(text).markers.size(), 4u);
}

// As laid out on the shown window: each link keeps to one line, so it is underlined like the other,
// and a tap on any of its words opens its page.
TEST_F(WindowSet, EachConsentLinkIsUnderlinedOnOneLineAndATapOnAnyOfItsWordsOpensIt) {
  windows->ShowGDPRWindow(nullptr);
  Frames(kPopFrames);
  TAK::Components::LinkText& label = *windows->gdprWindow->linkText;
  label.Rebuild();
  const TAK::Components::LinkText::CleanedText cleaned = TAK::Components::LinkText::Clean(label.text());
  const auto& chars = label.CachedTextGenerator().Characters();
  ASSERT_EQ(cleaned.markers.size(), 4u);
  // The cleaned text's glyphs plus four vertices, one underline quad, for each of the two links.
  EXPECT_EQ(static_cast<int>(label.Mesh().Verts().size()), label.CachedTextGenerator().VertexCount() + 4 * 2);

  const TAK::Main::Config::GlobalSettings& settings = TAK::Main::Config::GlobalSettings::Instance();
  const std::string pages[] = {settings.TermsOfUseLink(), settings.PrivacyPolicyLink()};
  const float ppu = label.PixelsPerUnit();
  for (size_t link = 0; link < 2; ++link) {
    // The markers are positions in the cleaned text and bound a half-open range: first is the
    // link's first character, after the one just past its last.
    const int first = cleaned.markers[2 * link];
    const int after = cleaned.markers[2 * link + 1];
    SCOPED_TRACE(cleaned.text.substr(static_cast<size_t>(first), static_cast<size_t>(after - first)));
    EXPECT_EQ(chars[static_cast<size_t>(first)].cursorPos.y, chars[static_cast<size_t>(after - 1)].cursorPos.y);
    // The middle of each word of the link.
    int start = first;
    // Running up to and including after closes the last word, which has no space behind it. For
    // "Terms of Use" starting at 10, words end at 15, 18 and 22, and start takes the values 10, 16
    // and 19.
    for (int i = first; i <= after; ++i) {
      if (i < after && cleaned.text[static_cast<size_t>(i)] != ' ') continue;
      const auto& a = chars[static_cast<size_t>(start)].cursorPos;
      const auto& b = chars[static_cast<size_t>(i)].cursorPos;
      const float x = (a.x + b.x) * 0.5f / ppu;
      // The cursor's y is taken as the top of the line, so half a font size down lands in the
      // middle of the letters.
      const float y = a.y / ppu - static_cast<float>(label.FontSize()) * 0.5f;
      const engine::Vector3 at = label.transform().TransformPoint({x, y, 0.0f});
      // Cleared before each tap, so the comparison below also catches a tap that opens nothing or
      // opens two pages.
      opened.clear();
      Tap(engine::Vector2{at.x, at.y});
      EXPECT_EQ(opened, std::vector<std::string>{pages[link]}) << "word from character " << start;
      start = i + 1;
    }
  }
}

TEST_F(WindowSet, EachWindowIsReadableAndItsButtonsCanBePressedOnceShown) {
  struct Case {
    const char* window;
    std::function<void()> show;
    std::vector<const engine::Button*> buttons;
  };
  const Case cases[] = {
      {"gdprWindow", [&] { windows->ShowGDPRWindow(nullptr); }, {windows->gdprWindow->submitButton.Get()}},
      {"hardUpdateWindow", [&] { windows->ShowHardUpdateWindow(); }, {windows->hardUpdateWindow->button.Get()}},
      {"rateusWindow", [&] { windows->ShowRateUsWindow(nullptr); },
       {windows->rateusWindow->submitButton.Get(), windows->rateusWindow->cancelButton.Get()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    c.show();
    Frames(kPopFrames);
    ExpectReadable(*Find(c.window));
    for (const engine::Button* button : c.buttons) EXPECT_TRUE(Pressable(*button)) << button->gameObject().Name();
    // Hidden again before the next case, so that one window cannot cover the buttons of another.
    Find(c.window)->SetActive(false);
  }
}

TEST_F(WindowSet, WhileAWindowIsUpTheBackdropKeepsClicksOffTheScene) {
  windows->ShowHardUpdateWindow();
  Frames(kPopFrames);
  const auto hits = engine::Runtime::GetSystem<engine::EventSystem>().RaycastAll({5.0f, 5.0f});
  ASSERT_FALSE(hits.empty());
  // The front hit is the one that would receive the click, so the backdrop has to come before
  // anything else at that point.
  EXPECT_EQ(hits.front(), windows->blackout.Get());
}

}  // namespace

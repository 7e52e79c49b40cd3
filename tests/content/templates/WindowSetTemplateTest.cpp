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
#include "game/services/LinkText.h"
#include "game/services/RateUsWindow.h"
#include "tests/game/support/WindowSetFixture.h"

namespace {

constexpr int kPopFrames = 30;

class WindowSet : public game_testing::WindowSetFixture {
 protected:
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = windows->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Every label of the window shows all its lines; titles and button labels keep to one.
  void ExpectReadable(const engine::GameObject& window) const {
    for (engine::Text* text : window.GetComponentsInChildren<engine::Text>()) {
      SCOPED_TRACE(text->gameObject().Path());
      text->Rebuild();
      const engine::TextGenerator& generator = text->CachedTextGenerator();
      ASSERT_GT(generator.LineCount(), 0);
      const float height = text->rectTransform().Size().y * text->PixelsPerUnit();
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
  EXPECT_EQ(TAK::Components::LinkText::Clean(text).markers.size(), 4u);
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
    Find(c.window)->SetActive(false);
  }
}

TEST_F(WindowSet, WhileAWindowIsUpTheBackdropKeepsClicksOffTheScene) {
  windows->ShowHardUpdateWindow();
  Frames(kPopFrames);
  const auto hits = engine::Runtime::GetSystem<engine::EventSystem>().RaycastAll({5.0f, 5.0f});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), windows->blackout.Get());
}

}  // namespace

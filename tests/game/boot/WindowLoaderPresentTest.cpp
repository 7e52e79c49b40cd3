#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/WindowLoader.h"
#include "game/core/ModalWindow.h"
#include "tests/game/support/WindowSetFixture.h"

namespace {

constexpr int kPopFrames = 30;  // a show or a hide is over after 0.4 s

// A window the presenter has never heard of: it keeps its close and settles when told.
class TestWindow : public TAK::ModalWindow {
 public:
  void Open(TAK::Action close) override {
    ++opened;
    close_ = std::move(close);
  }
  void Settle() {
    if (close_) close_();
  }
  int opened = 0;

 private:
  TAK::Action close_;
};

class Present : public game_testing::WindowSetFixture {
 protected:
  TestWindow& MakeWindow() {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("testWindow", &windows->transform());
    object->SetActive(false);
    return *object->AddComponent<TestWindow>();
  }
};

TEST_F(Present, AnyWindowPopsInSettlesItselfAndIsHiddenBeforeTheCallback) {
  TestWindow& window = MakeWindow();
  int closed = 0;
  windows->Present(window, [&] { ++closed; });
  EXPECT_TRUE(window.gameObject().ActiveSelf());
  EXPECT_EQ(window.opened, 1);
  EXPECT_TRUE(windows->blackout->Enabled());
  Frames(kPopFrames);
  EXPECT_NEAR(window.transform().LocalScale().x, windows->StartLocalScale().x, 1e-4f);
  EXPECT_EQ(closed, 0);  // the presenter never closes a window on its own

  window.Settle();
  EXPECT_EQ(closed, 0);  // the window pops out first
  Frames(kPopFrames);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(window.transform().LocalScale().x, 0.0f);
  EXPECT_FALSE(windows->blackout->Enabled());
}

TEST_F(Present, ANullCallbackIsFine) {
  TestWindow& window = MakeWindow();
  windows->Present(window, nullptr);
  Frames(kPopFrames);
  window.Settle();
  Frames(kPopFrames);
  EXPECT_FLOAT_EQ(window.transform().LocalScale().x, 0.0f);
}

}  // namespace

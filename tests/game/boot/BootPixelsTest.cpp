#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using window_test::Near;
using window_test::Pixel;

// The start as a player sees it on a first launch; skipped where no display can be opened.
class BootPixels : public window_test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    platform::PreferenceStore::CloseShared();
    engine::Application::SetPersistentDataPath(data_.Path().string());
    content::RegisterAll();
    engine::SceneManager::LoadScene("Loader");
  }
  void TearDown() override {
    WindowFixture::TearDown();
    platform::PreferenceStore::CloseShared();
  }
  void DrawAt(float seconds) {
    while (engine::Time::UnscaledNow() < seconds - kFrame) Frames(1);
    Draw();
  }
  int CountNear(Pixel want, int x0, int y0, int x1, int y1, int tolerance = 20) const {
    int n = 0;
    for (int y = y0; y < y1; y += 2) {
      for (int x = x0; x < x1; x += 2) n += Near(At(x, y), want, tolerance);
    }
    return n;
  }

  testing_support::TempDir data_;
};

TEST_F(BootPixels, TwoSecondsInTheLogoShowsAndTwoLaterTheConsentWindow) {
  const Pixel sky{64, 135, 237};
  const Pixel climber{255, 148, 46};
  const Pixel white{255, 255, 255};
  DrawAt(2.0f);
  EXPECT_TRUE(Near(At(3, 3), sky, 8)) << At(3, 3);
  EXPECT_TRUE(Near(At(536, 3), sky, 8)) << At(536, 3);
  EXPECT_GT(CountNear(climber, 200, 250, 340, 520), 300);  // the climber hanging from its ring
  EXPECT_GT(CountNear(white, 40, 540, 500, 640), 500);     // the wordmark
  EXPECT_EQ(CountNear(white, 60, 320, 100, 520, 2), 0);    // no window yet

  DrawAt(4.0f);
  const Pixel dimmedSky{At(3, 3)};
  EXPECT_LT(dimmedSky.b, sky.b - 60) << dimmedSky;  // the backdrop darkens the scene
  EXPECT_GT(CountNear(white, 60, 320, 100, 520, 2), 300);  // the white panel's left margin
  EXPECT_GT(CountNear({46, 184, 102}, 120, 570, 420, 615), 500);  // the green agree button
  EXPECT_GT(CountNear(climber, 230, 250, 310, 330), 100);  // the window's badge
}

}  // namespace

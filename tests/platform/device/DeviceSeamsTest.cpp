/*
 * Checks the desktop side of three device features: opening links, the back key and reminders. The
 * engine's URL opener and input source are replaced by test doubles, so links are recorded instead
 * of opened and key presses are scripted frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/TestInput.h"
#include "platform/device/BackKey.h"
#include "platform/device/Links.h"
#include "platform/device/NotificationDevice.h"
#include "platform/notifications/DesktopNotificationPresenter.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class DeviceSeams : public testing_support::EngineFixture {};

TEST_F(DeviceSeams, LinksOpenOnlyWebLinksAndThroughTheEngineOnTheDesktop) {
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
  struct Case {
    const char* url;
    bool opens;
  };
  // The refused cases cover an app-store scheme, a script, a local file and empty text, so the
  // rule is an allowed list of http and https, not a list of banned schemes.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=game", true},
      {"http://example.org/privacy", true},
      {"market://details?id=game", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Both records are emptied for each case; otherwise a warning from a refused link would still
    // be there when the next one is checked.
    opened.clear();
    log_.clear();
    EXPECT_EQ(Links::Open(c.url), c.opens);
    // The return value alone is not enough: a refused link must also not reach the opener, and an
    // accepted one must reach it once and unchanged.
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(Logged(engine::LogType::Warning, "not http or https"), !c.opens);
  }
}

// A press counts for a single frame: false before Escape, true in the frame that sees it, false
// again in the next. Space shows that other keys do not count.
TEST_F(DeviceSeams, TheBackKeyIsEscapeForTheFrameItWentDown) {
  engine::testkit::TestInput input;
  engine::Runtime::SetInputSource(&input);
  Frames(1);
  EXPECT_FALSE(BackKey::WasPressed());
  input.Key(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(BackKey::WasPressed());
  Frames(1);
  EXPECT_FALSE(BackKey::WasPressed());
  input.Key(engine::KeyCode::Space);
  Frames(1);
  EXPECT_FALSE(BackKey::WasPressed());
}

TEST_F(DeviceSeams, RemindersReachTheDesktopsNotificationService) {
  const std::shared_ptr<NotificationPresenter> presenter = DeviceNotificationPresenter();
  // The cast gives null both for another presenter type and for a null presenter, so this one
  // check covers both.
  EXPECT_NE(dynamic_cast<DesktopNotificationPresenter*>(presenter.get()), nullptr);
}

}  // namespace
}  // namespace platform

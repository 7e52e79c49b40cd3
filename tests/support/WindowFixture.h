#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/window/Window.h"
#include "support/EngineFixture.h"

namespace window_test {

struct Pixel {
  int r, g, b;
};

// A real window with the renderer; the test skips itself where no display can be opened (the
// XvfbRun test runs these again under a virtual display).
class WindowFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    window_ = engine::Window::Open({}, error);
    if (!window_) GTEST_SKIP() << "no display: " << error;
    ASSERT_EQ(engine::Screen::Width(), 540);
    ASSERT_EQ(engine::Screen::Height(), 960);
    ASSERT_TRUE(engine::Runtime::GetSystem<engine::Renderer>().Ready());
  }
  void TearDown() override {
    EngineFixture::TearDown();  // the renderer goes while its context still exists
    window_.reset();
    engine::Screen::SetSize(540, 960);
  }
  // Draws a frame and reads it back.
  void Draw() {
    Frames(1);
    pixels_ = engine::ReadFramebuffer(engine::Screen::Width(), engine::Screen::Height());
    window_->Present();
  }
  // A pixel of the last frame, from the top-left corner.
  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= engine::Screen::Width() || y >= engine::Screen::Height()) {
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is off the screen";
      return {-1, -1, -1};
    }
    const size_t i = (static_cast<size_t>(y) * engine::Screen::Width() + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  std::unique_ptr<engine::Window> window_;
  std::vector<uint8_t> pixels_;
};

// Whether a pixel is within `tolerance` of a colour on every channel.
inline bool Near(Pixel p, Pixel want, int tolerance = 24) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& o, Pixel p) { return o << "(" << p.r << "," << p.g << "," << p.b << ")"; }

}  // namespace window_test

#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace testing_support {

// A clean engine for every test, and the log of the test at hand.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    handler_ = engine::Debug::AddThreadedHandler(
        [this](const std::string& message, const std::string&, engine::LogType type) {
          const std::lock_guard lock(logMutex_);
          log_.push_back({type, message});
        });
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Debug::RemoveThreadedHandler(handler_);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
  }
  // Safe while a worker thread logs; direct reads of log_ are for when the workers are done.
  bool Logged(engine::LogType type, const std::string& part) const {
    const std::lock_guard lock(logMutex_);
    for (const auto& [t, m] : log_) {
      if (t == type && m.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::pair<engine::LogType, std::string>> log_;
  mutable std::mutex logMutex_;  // the handler runs on whichever thread logs

 private:
  int handler_ = 0;
};

}  // namespace testing_support

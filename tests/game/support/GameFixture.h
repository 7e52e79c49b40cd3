#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace engine {
class Text;
}

namespace game_testing {

// A fresh data folder for the test's preference store, removed at the end.
using DataFolder = testing_support::TempDir;

// A clean engine, the game's content registered, and an empty data folder for every test.
class GameFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Whole frames until `seconds` of game time have passed (at most an hour of frames).
  void Seconds(float seconds) {
    const float end = engine::Time::Now() + seconds;
    for (int i = 0; i < 216000 && engine::Time::Now() < end - 1e-5f; ++i) Frames(1);
  }

  // A second store opened on the same file sees only what has been flushed.
  platform::PreferenceStore OpenStoreFile() const {
    return platform::PreferenceStore(data_.Path() / platform::PreferenceStore::kFileName);
  }

  // A record as the store file holds it before the game starts, and the consent an earlier run gave.
  static void Stored(const std::string& key, const std::string& json);
  static void AgreedBefore() { Stored("gdpr", R"({"Applied":true,"FirstLaunched":false})"); }

  // The analytics events booked so far, as "status:progression".
  std::vector<std::string> AnalyticsEvents() const;

  // The label at the end of `path` ("parent/child"), or null.
  static engine::Text* Label(const std::string& path);
  // Its text, or a note that there is no label there.
  static std::string TextAt(const std::string& path);
  // Presses the button at the end of `path` as a click would; false when it cannot be clicked.
  static bool PressButton(const std::string& path);

  DataFolder data_;
};

}  // namespace game_testing

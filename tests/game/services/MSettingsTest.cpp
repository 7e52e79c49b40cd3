/*
 * Checks the sound, music and vibration switches against the JSON record kept under the key
 * "settings". One fixture changes a switch and reads the store file back; the parameterised one
 * writes a record first, starts the hub and reads the switches from it.
 */
#include <gtest/gtest.h>

#include "game/services/MSettings.h"
#include "tests/game/support/HubFixture.h"

namespace {

using TAK::Settings::MSettings;

class PlayerSettings : public game_testing::HubFixture {};

TEST_F(PlayerSettings, AFirstRunHasEverythingOnAndWritesNothingUntilAChange) {
  StartHub();
  EXPECT_TRUE(MSettings::Instance().Sound());
  EXPECT_TRUE(MSettings::Instance().Music());
  EXPECT_TRUE(MSettings::Instance().Vibration());
  EXPECT_FALSE(OpenStoreFile().HasKey("settings"));
  MSettings::Instance().SetVibration(false);
  // Flushed at once: a crash right after the switch keeps it.
  EXPECT_EQ(OpenStoreFile().GetString("settings"), R"({"Sound":true,"Music":true,"Vibration":false})");
}

struct StoredCase {
  const char* stored;
  bool sound, music, vibration;
};

// WithParamInterface adds only the parameter, since HubFixture already brings the ::testing::Test
// base.
class StoredSettings : public game_testing::HubFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, AreReadAtStartAndWhatCannotBeReadGivesTheDefaults) {
  // The record has to be in place before StartHub, because the switches are read from it at the
  // start.
  Stored("settings", GetParam().stored);
  StartHub();
  const MSettings& s = MSettings::Instance();
  EXPECT_EQ(s.Sound(), GetParam().sound);
  EXPECT_EQ(s.Music(), GetParam().music);
  EXPECT_EQ(s.Vibration(), GetParam().vibration);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSettings,
                         ::testing::Values(StoredCase{R"({"Sound":false,"Music":true,"Vibration":false})", false, true, false},
                                           StoredCase{R"({"Music":false})", true, false, true},  // missing members keep their defaults
                                           StoredCase{"not a record", true, true, true}));

}  // namespace

/*
 * Checks the per-frame trace that a run writes as one JSON object per line. A seeded autoplay run
 * is traced from the start, then its lines are read back and compared with the frame clock and
 * with each other. A second run checks that an unwritable trace path is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::RunSkyswing;

namespace {

class FrameTraceRun : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  // Refers into temp, so temp must stay declared above it: members are initialised in the order of
  // their declaration.
  const fs::path& dir = temp.Path();
  std::string Common() const { return "--headless --data-dir " + (dir / "data").string(); }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "t.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(FrameTraceRun, EveryFrameGivesALineAndTheClimberIsDrawnMovingInEachFastOne) {
  const auto r = RunSkyswing(Common() + " --scene \"Level 1\" --autoplay --seed 1 --seconds 8 --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<nlohmann::json> lines = Lines();
  // Eight seconds at 60 frames a second give 480 lines.
  ASSERT_EQ(lines.size(), 480u);
  int fast = 0, frozen = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const nlohmann::json& l = lines[i];
    ASSERT_EQ(l["frame"].get<int>(), static_cast<int>(i) + 1);
    EXPECT_NEAR(l["dt"].get<double>(), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(l["t"].get<double>(), (i + 1) / 60.0, 1e-4);
    ASSERT_TRUE(l.contains("world")) << i;
    for (const char* field : {"screen", "speed", "camera", "hook", "climbing", "energy"}) ASSERT_TRUE(l.contains(field)) << field;
    ASSERT_EQ(l["world"].size(), 3u);
    ASSERT_EQ(l["screen"].size(), 2u);
    // The first line has no predecessor to compare with, and a slow climber may rightly stand
    // still.
    if (i == 0 || l["speed"].get<double>() <= 5.0) continue;
    ++fast;
    // Adds one when the position is exactly that of the frame before.
    frozen += l["world"] == lines[i - 1]["world"];
  }
  // The bot is swinging within the first seconds; at 50 steps a second in 60 frames, a climber
  // drawn at its steps would stand still in one fast frame of six.
  EXPECT_GT(fast, 120);
  EXPECT_EQ(frozen, 0);
}

TEST_F(FrameTraceRun, ATraceThatCannotBeWrittenStopsTheRunAtOnce) {
  const auto r = RunSkyswing(Common() + " --seconds 1 --trace " + (dir / "no-such-dir" / "t.jsonl").string());
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("--trace: cannot write"), std::string::npos) << r.output;
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace app_testing {

// Whole runs of the game from the command line, in a data folder of the test's own, with what a
// run leaves behind (report, log, stored records) at hand.
class GameRun : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return temp / "data"; }
  // The data folder and the report file of the run.
  std::string Common() const {
    return "--data-dir " + testing_support::Quoted(Data().string()) + " --report " +
           testing_support::Quoted((temp / "r.json").string());
  }
  // Writes the input script and gives its option.
  std::string Script(const std::string& text) const {
    std::ofstream(temp / "s.txt") << text;
    return " --input-script " + testing_support::Quoted((temp / "s.txt").string());
  }
  nlohmann::json Report() const { return nlohmann::json::parse(std::ifstream(temp / "r.json")); }
  std::string ActiveScene() const { return Report().value("activeScene", ""); }
  std::string Log() const {
    std::stringstream text;
    text << std::ifstream(Data() / "skyswing.log").rdbuf();
    return text.str();
  }
  // "start level001", "complete level001", ... in the order booked.
  std::vector<std::string> Progression() const {
    std::vector<std::string> out;
    std::ifstream in(Data() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto e = nlohmann::json::parse(line);
      out.push_back(e.value("status", "") + " " + e.value("progression", ""));
    }
    return out;
  }
  platform::PreferenceStore Store() const { return platform::PreferenceStore(Data() / platform::PreferenceStore::kFileName); }
  // A record stored before a run, as an earlier run would have left it.
  void Stored(const std::string& key, const std::string& json) const {
    std::filesystem::create_directories(Data());
    platform::PreferenceStore store = Store();
    store.SetString(key, json);
    store.Flush();
  }
  void AgreedBefore() const { Stored("gdpr", R"({"Applied":true,"FirstLaunched":false})"); }

  testing_support::TempDir temp;
};

}  // namespace app_testing

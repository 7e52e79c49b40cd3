#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "tests/game/support/HubFixture.h"

namespace game_testing {

// The hub over small test scenes, with a --resources overlay folder that a test fills with its
// own settings assets.
class ServicesFixture : public HubFixture {
 protected:
  void TearDown() override {
    HubFixture::TearDown();
    engine::Resources::SetOverlayDir("");
  }

  // A clean engine and log for the next case of a table, over the same data folder.
  void FreshEngine() {
    TearDown();
    log_.clear();
    SetUp();
  }

  // Writes <overlay>/<path>.json and makes the overlay the engine's; call before the asset's
  // first use.
  void Overlay(const std::string& path, const nlohmann::ordered_json& asset) {
    const auto file = overlay_.Path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << asset.dump(2);
    engine::Resources::SetOverlayDir(overlay_.Path().string());
  }

  // The shipped "TAK/GlobalSettings" with some config members changed.
  static nlohmann::ordered_json GlobalSettingsWith(const nlohmann::ordered_json& config) {
    std::ifstream in(engine::Resources::ContentDir() + "/resources/TAK/GlobalSettings.json");
    nlohmann::ordered_json asset = nlohmann::ordered_json::parse(in);
    for (const auto& [key, value] : config.items()) asset["config"][key] = value;
    return asset;
  }

  DataFolder overlay_;
};

}  // namespace game_testing

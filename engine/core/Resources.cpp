#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/ResetList.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An installed program finds its content beside it (<prefix>/bin/skyswing and
// <prefix>/share/skyswing/content); one run from its build folder uses the source tree's.
std::string DefaultContentDir() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = program.parent_path().parent_path() / SKYSWING_INSTALLED_CONTENT;
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  return SKYSWING_CONTENT_DIR;
}

// Where settings and content files are found: the process's, kept across resets.
struct ResourceState {
  std::string overlay;
  std::string content = DefaultContentDir();
};

ResourceState& R() {
  static ResourceState state;
  return state;
}

// The registered templates; content registers them again after a reset.
struct TemplateRegistry {
  std::map<std::string, std::shared_ptr<const Template::Def>> templates;
};

std::map<std::string, std::shared_ptr<const Template::Def>>& Templates() {
  return KeptUntilReset<TemplateRegistry>().templates;
}

int LineOfByte(const std::string& text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

// Nulls every number that no float can hold, so readers that check for numbers keep their
// defaults; each one is named in a warning.
void RefuseHugeNumbers(nlohmann::ordered_json& value, const std::string& pointer, const std::string& file) {
  if (value.is_number_float() && !JsonFloat(value)) {
    Debug::LogWarning("Settings asset " + file + ": " + (pointer.empty() ? "/" : pointer) + " is " + value.dump() +
                      ", beyond the range of a float; it is ignored");
    value = nullptr;
  } else if (value.is_object()) {
    for (auto& [key, member] : value.items()) RefuseHugeNumbers(member, pointer + "/" + key, file);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) RefuseHugeNumbers(value[i], pointer + "/" + std::to_string(i), file);
  }
}

}  // namespace

const std::string& Template::Path() const {
  static const std::string empty;
  return def_ ? def_->path : empty;
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  auto def = std::make_shared<Template::Def>();
  def->path = path;
  def->builder = std::move(builder);
  Templates()[path] = std::move(def);
}

Template Resources::LoadTemplate(const std::string& path) {
  Template t;
  auto it = Templates().find(path);
  if (it != Templates().end()) t.def_ = it->second;
  return t;
}

std::optional<std::string> Resources::FindFile(const std::string& relativePath) {
  for (const std::string& base : {R().overlay, R().content}) {
    if (base.empty()) continue;
    const fs::path p = fs::path(base) / relativePath;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<nlohmann::ordered_json> Resources::LoadSettings(const std::string& path) {
  // The overlay mirrors the resources folder: <overlay>/<path>.json.
  std::optional<std::string> file;
  if (!R().overlay.empty()) {
    const fs::path p = fs::path(R().overlay) / (path + ".json");
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) file = p.string();
  }
  if (!file) {
    const fs::path p = fs::path(R().content) / "resources" / (path + ".json");
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) file = p.string();
  }
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    Debug::LogError("Settings asset " + *file + " line " + std::to_string(LineOfByte(text, e.byte)) +
                    ": cannot be parsed: " + e.what());
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double (1e400) is an out-of-range error, not a parse error.
    Debug::LogError("Settings asset " + *file + ": cannot be parsed: " + e.what());
    return std::nullopt;
  }
  RefuseHugeNumbers(json, "", *file);
  return json;
}

std::optional<float> JsonFloat(const nlohmann::ordered_json& value) {
  if (!value.is_number()) return std::nullopt;
  // Checked as a double first: converting a number a float cannot hold is undefined.
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

void Resources::SetOverlayDir(const std::string& dir) { R().overlay = dir; }
void Resources::SetContentDir(const std::string& dir) { R().content = dir; }
const std::string& Resources::ContentDir() { return R().content; }

GameObject* Template::Build() const {
  if (!def_) {
    Debug::LogError("Instantiate: the template is empty");
    return nullptr;
  }
  GameObject* root = nullptr;
  Runtime::BeginBuild(nullptr);
  Guarded([&] { root = def_->builder(); });
  Runtime::EndBuild();
  return root;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
  GameObject* root = t.Build();
  if (!root) return nullptr;
  if (parent) root->transform().SetParent(parent, false);
  Runtime::Place(*root);
  return root;
}

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* root = t.Build();
  if (!root) return nullptr;
  if (parent) root->transform().SetParent(parent, false);
  // Posed before it wakes, so Awake sees where it stands.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  Runtime::Place(*root);
  return root;
}

}  // namespace engine

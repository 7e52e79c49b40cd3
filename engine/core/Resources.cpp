#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// Where settings and content files are found: the process's, kept across resets.
struct ResourceState {
  std::string overlay;
  std::string content = SKYSWING_CONTENT_DIR;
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
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    Debug::LogError("Settings asset " + *file + " line " + std::to_string(LineOfByte(text, e.byte)) +
                    ": cannot be parsed: " + e.what());
    return std::nullopt;
  }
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

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A builder that makes a fresh object tree: the root it returns, made with GameObject::Create.
using TemplateBuilder = std::function<GameObject*()>;

// Handle of a registered object template; empty when the path was not found.
class Template {
 public:
  Template() = default;
  explicit operator bool() const { return def_ != nullptr; }
  const std::string& Path() const;
  // Runs the builder; the new tree stays dormant until it is placed (Instantiate does both).
  GameObject* Build() const;

  struct Def {
    std::string path;
    TemplateBuilder builder;
  };

 private:
  friend class Resources;
  std::shared_ptr<const Def> def_;
};

// Object templates registered by resource path, and JSON settings assets read from
// <content>/resources/<path>.json, with an overlay folder (--resources) searched first.
class Resources {
 public:
  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  static Template LoadTemplate(const std::string& path);

  // The settings asset, or nothing when it is missing or cannot be parsed (an error naming the
  // file and the line is logged then). A number no float can hold (1e39) is replaced by null, with
  // a warning naming the file and the member, so its reader keeps its default.
  static std::optional<nlohmann::ordered_json> LoadSettings(const std::string& path);
  // Path of a content file (fonts, courses, controllers), the overlay first; nothing when missing.
  static std::optional<std::string> FindFile(const std::string& relativePath);

  static void SetOverlayDir(const std::string& dir);
  static void SetContentDir(const std::string& dir);
  static const std::string& ContentDir();
};

// A number of a content file or settings asset as a float; nothing when it is not a number or
// lies beyond what a float holds (1e39 would be infinite).
std::optional<float> JsonFloat(const nlohmann::ordered_json& value);

// Runs the template's builder and places the result. Awake and OnEnable of its active objects run
// inside the call (unless a scene or template is being built, which wakes them later).
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine

/*
 * Loads the wardrobe's looks and chest rules, checks them and keeps them for later calls. Instance
 * runs the whole path: read the asset, convert it, ask Problem, then cache either the result or
 * the built-in catalogue. Lookups go by id through IndexOf, and LookColor turns a row's colour
 * text into a colour.
 */
#include "game/player/WardrobeCatalog.h"

#include <memory>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/core/EngineScoped.h"

namespace Player {

namespace {

WardrobeCatalog BuiltIn() {
  WardrobeCatalog catalog;
  LookRow classic;
  classic.Id = "classic";
  classic.Name = "Classic";
  catalog.Looks.push_back(classic);
  return catalog;
}

}  // namespace

// The fallback is cached as well, so a bad asset is logged once and not read again on the next
// call.
const WardrobeCatalog& WardrobeCatalog::Instance() {
  std::shared_ptr<WardrobeCatalog>& cached = TAK::Common::EngineScoped<WardrobeCatalog>::Get();
  if (cached) return *cached;
  // This text stands when nothing was loaded; a failed conversion or a found problem replaces it.
  std::string error = "the asset is missing";
  if (const auto json = engine::Resources::LoadSettings(kResourcePath)) {
    if (auto catalog = platform::JsonRecord::FromValue<WardrobeCatalog>(*json, &error, kResourcePath)) {
      if (const auto problem = catalog->Problem()) {
        error = *problem;
      } else {
        cached = std::make_shared<WardrobeCatalog>(std::move(*catalog));
        return *cached;
      }
    }
  }
  engine::Debug::LogError(std::string("Wardrobe: cannot use \"") + kResourcePath + "\" (" + error +
                          "); only the classic look is offered");
  cached = std::make_shared<WardrobeCatalog>(BuiltIn());
  return *cached;
}

// Returns the first problem found. The empty check must come first, because front() on an empty
// vector is undefined.
std::optional<std::string> WardrobeCatalog::Problem() const {
  if (Looks.empty()) return "it has no looks";
  if (Looks.front().Price != 0) return "the first look, the default, must be free";
  std::set<std::string> ids;
  for (const LookRow& look : Looks) {
    if (look.Id.empty()) return "a look has no id";
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(look.Id).second) return "the look \"" + look.Id + "\" is listed twice";
    if (look.Price < 0) return "the look \"" + look.Id + "\" has a negative price";
  }
  // The chest counts divide keys by Every, so zero has no meaning there.
  if (Chest.Every < 1) return "the chest's Every must be at least 1";
  if (Chest.Coins.empty()) return "the chest pays no coins";
  for (const int coins : Chest.Coins) {
    if (coins < 0) return "the chest pays a negative amount";
  }
  return std::nullopt;
}

const LookRow* WardrobeCatalog::Find(const std::string& id) const {
  const int index = IndexOf(id);
  return index < 0 ? nullptr : &Looks[static_cast<size_t>(index)];
}

int WardrobeCatalog::IndexOf(const std::string& id) const {
  for (size_t i = 0; i < Looks.size(); ++i) {
    if (Looks[i].Id == id) return static_cast<int>(i);
  }
  return -1;
}

// Needs exactly seven characters, so a short form such as "#FFF" gives the fallback. Digits of
// either case are accepted.
engine::Color LookColor(const std::string& hex, engine::Color fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  unsigned value = 0;
  for (size_t i = 1; i < hex.size(); ++i) {
    const char c = hex[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return fallback;
    // Each digit shifts the earlier ones up by four bits: "F5" becomes 15 * 16 + 5 = 245. Six
    // digits fill 24 bits, so the value cannot overflow.
    value = value * 16 + digit;
  }
  return engine::Color::FromHex(value);
}

}  // namespace Player

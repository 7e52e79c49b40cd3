/*
 * Translates between the key names of input scripts and KeyCode values, in both directions. A
 * small table is searched first and covers the irregular names; letters, digits and function keys
 * are computed as offsets within the enum. Each of those three ranges must therefore stay
 * contiguous and in order in KeyCode.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

struct Named {
  KeyCode key;
  const char* name;
};

// Where a key has two rows, KeyCodeName returns the first, so Return is written "return" although
// "enter" is also read. The array size must match the rows: a spare entry would have a null name,
// which the string comparison cannot take.
constexpr std::array<Named, 12> kSpecial = {{
    {KeyCode::Escape, "escape"}, {KeyCode::Space, "space"}, {KeyCode::Return, "return"},
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"}, {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"}, {KeyCode::LeftArrow, "left"}, {KeyCode::RightArrow, "right"},
    {KeyCode::Return, "enter"}, {KeyCode::BackQuote, "backquote"}, {KeyCode::BackQuote, "`"},
}};

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative char values, hence the cast to unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& n : kSpecial) {
    if (lower == n.name) return n.key;
  }
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
  // A lone "f" has already returned as the letter. "f11" makes n 1, then 11, and gives F1 + 10;
  // "f0" falls through to nullopt.
  if (lower.size() >= 2 && lower[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return std::nullopt;
      n = n * 10 + (lower[i] - '0');
      if (n > 12) return std::nullopt;  // long digit runs would overflow
    }
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
  for (const auto& n : kSpecial) {
    if (n.key == key) return n.name;
  }
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
    return std::string(1, static_cast<char>('a' + k - static_cast<int>(KeyCode::A)));
  if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
    return std::string(1, static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)));
  if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12)) {
    // Built in two steps: "f" + to_string trips a false -Wrestrict in g++ 12.
    std::string name(1, 'f');
    name.append(std::to_string(k - static_cast<int>(KeyCode::F1) + 1));
    return name;
  }
  return "none";
}

}  // namespace engine

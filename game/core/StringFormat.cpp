/*
 * Expands composite format strings in one pass from left to right. Format copies plain text and
 * hands what lies between two braces to FormatItem, which splits it into index, width and
 * specifier and asks the chosen FormatArg for its text. A refusal travels back as an empty
 * optional, from SmallNumber through FormatItem to Format, which then writes the brace as ordinary
 * text and carries on behind it.
 */
#include "game/core/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/NumberText.h"

namespace TAK::Common {
namespace {

// Longer would only serve a hostile format string asking for a giant allocation.
constexpr int kMaxWidth = 1000;
constexpr int kMaxPrecision = 99;

// A run of decimal digits as a number no larger than `max`; nothing for anything else.
std::optional<int> SmallNumber(std::string_view digits, int max) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // Comparing `ptr` with `end` refuses trailing characters, as in "2a". from_chars does accept a
  // minus, hence the sign test.
  if (digits.empty() || ec != std::errc{} || ptr != end || value < 0 || value > max) return std::nullopt;
  return value;
}

std::string Fixed(double value, int precision) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
  if (n > 0 && static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  // Beyond the buffer only for values near the top of the double range.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The extra byte takes snprintf's terminator, which pop_back then drops.
  std::snprintf(big.data(), big.size(), "%.*f", precision, value);
  big.pop_back();
  return big;
}

// "1234567.50" -> "1,234,567.50"; the sign stays in front.
std::string Grouped(std::string number) {
  const size_t start = (!number.empty() && number[0] == '-') ? 1 : 0;
  size_t end = number.find('.');
  if (end == std::string::npos) end = number.size();
  // Going from right to left keeps the positions still to come valid: "-1234567" has start 1 and
  // end 8, so commas go in at 5, then at 2. The strict comparison keeps "123" free of a leading
  // comma.
  for (size_t at = end; at > start + 3; at -= 3) number.insert(at - 3, 1, ',');
  return number;
}

std::string NotFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

template <class T>
std::string Shortest(T value) {
  std::string text = engine::ShortestText(value);
  for (char& c : text) {
    // Callers pass finite values only, so an 'e' can only be the exponent mark.
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace

std::string FormatArg::ToString(std::string_view spec) const {
  const char kind = spec.empty() ? '\0' : static_cast<char>(spec[0] & ~0x20);  // upper case
  std::optional<int> precision;
  if (spec.size() > 1) {
    precision = SmallNumber(spec.substr(1), kMaxPrecision);
    if (!precision) spec = {};  // not a standard specifier: the plain text
  }
  if (spec.empty()) precision.reset();

  // Truth values and text ignore the specifier.
  if (const bool* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
  if (const std::string* s = std::get_if<std::string>(&value_)) return *s;

  if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) {
    const std::int64_t v = *i;
    switch (spec.empty() ? '\0' : kind) {
      case 'D': {
        std::string digits = std::to_string(v);
        const bool negative = v < 0;
        // The sign is set aside so that padding counts digits alone: -7 under "D3" gives "-007".
        // Working on the text also avoids negating the smallest 64-bit value, which would
        // overflow.
        if (negative) digits.erase(0, 1);
        if (precision && digits.size() < static_cast<size_t>(*precision)) digits.insert(0, *precision - digits.size(), '0');
        return negative ? "-" + digits : digits;
      }
      case 'X': {
        char buffer[32];
        // `kind` has lost the letter's case, so the specifier is read again to choose the case of
        // the digits. A negative value shows its 64-bit two's complement: -1 gives sixteen Fs.
        std::snprintf(buffer, sizeof buffer, (spec[0] == 'x') ? "%0*llx" : "%0*llX", precision.value_or(1),
                      static_cast<unsigned long long>(v));
        return buffer;
      }
      // Without a precision, F and N show two decimals: 5 gives "5.00".
      case 'F': return Fixed(static_cast<double>(v), precision.value_or(2));
      case 'N': return Grouped(Fixed(static_cast<double>(v), precision.value_or(2)));
      default: return std::to_string(v);
    }
  }

  const double v = std::get<double>(value_);
  // Must come before the switch, or Grouped could put commas into a word.
  if (!std::isfinite(v)) return NotFinite(v);
  switch (spec.empty() ? '\0' : kind) {
    case 'F': return Fixed(v, precision.value_or(2));
    case 'N': return Grouped(Fixed(v, precision.value_or(2)));
    // Narrowing back to float matters: 0.1f held as a double would otherwise print its extra
    // digits, 0.10000000149011612.
    default: return isFloat_ ? Shortest(static_cast<float>(v)) : Shortest(v);
  }
}

namespace {

// The text of one item "index[,width][:spec]" (the part between its braces), or nothing when the
// item is malformed or names a missing argument.
std::optional<std::string> FormatItem(std::string_view item, std::initializer_list<FormatArg> args) {
  // For "{a {0}" the first closing brace belongs to the inner item. Refusing here lets Format
  // write the outer brace and still fill "{0}".
  if (item.find('{') != std::string_view::npos) return std::nullopt;
  std::string_view spec;
  // The colon is split off first, so a comma inside the specifier is not taken for a width.
  if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
    spec = item.substr(colon + 1);
    item = item.substr(0, colon);
  }
  int width = 0;
  bool left = false;
  if (const size_t comma = item.find(','); comma != std::string_view::npos) {
    std::string_view w = item.substr(comma + 1);
    item = item.substr(0, comma);
    while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
    while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
    if (!w.empty() && w.front() == '-') {
      left = true;
      w.remove_prefix(1);
    }
    const auto parsed = SmallNumber(w, kMaxWidth);
    if (!parsed) return std::nullopt;
    width = *parsed;
  }
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  // With no arguments the limit is -1, which refuses every index.
  const auto index = SmallNumber(item, static_cast<int>(args.size()) - 1);
  if (!index) return std::nullopt;
  std::string text = (args.begin() + *index)->ToString(spec);
  // The width is a minimum counted in bytes; longer text is never cut.
  if (text.size() < static_cast<size_t>(width)) {
    const std::string pad(width - text.size(), ' ');
    text = left ? text + pad : pad + text;
  }
  return text;
}

}  // namespace

std::string StringFormat::Format(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
    // Doubled braces are tested before items, so "{{0}}" comes out as "{0}" and is not filled.
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos) {
        if (auto text = FormatItem(format.substr(i + 1, close - i - 1), args)) {
          out += *text;
          i = close + 1;
          continue;
        }
      }
    }
    out += c;  // plain text, a lone brace, or the opening brace of an item copied as written
    ++i;
  }
  return out;
}

}  // namespace TAK::Common

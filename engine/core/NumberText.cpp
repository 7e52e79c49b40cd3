// Shortest round-trip text without <charconv>: the C library's correctly rounded "%.*e" gives the
// nearest decimal of each length, and reading it back tells whether that length is enough. Near a
// power of two the gap below a value is half the gap above it, so the nearest decimal of a length
// can miss while its neighbour on the other side reads back; both are tried.

#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// A positive decimal: digits[0].digits[1...] times ten to the exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

template <class T>
T ReadBack(const std::string& text) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

std::string ScientificForm(const Decimal& d) {
  return d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
}

// The neighbouring decimal with as many digits, one unit in the last place up or down.
Decimal Step(Decimal d, bool up) {
  std::string& s = d.digits;
  size_t i = s.size();
  while (i-- > 0) {
    if (up ? s[i] < '9' : s[i] > '0') {
      s[i] = static_cast<char>(s[i] + (up ? 1 : -1));
      break;
    }
    s[i] = up ? '0' : '9';
  }
  if (up && s[0] == '0') {  // 9.99 -> 10.0: one more place in front
    s.insert(s.begin(), '1');
    s.pop_back();
    ++d.exponent;
  } else if (!up && s[0] == '0') {  // 1.00 -> 0.999: one place less in front
    s.erase(s.begin());
    s.push_back('9');
    --d.exponent;
  }
  return d;
}

// The fewest digits that read back as `value` (finite, above zero), the nearest such.
template <class T>
Decimal ShortestDecimal(T value) {
  constexpr int kMostDigits = std::numeric_limits<T>::max_digits10;
  Decimal found;
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    Decimal nearest;
    const char* c = buffer;
    for (; *c != 'e'; ++c) {
      if (*c != '.') nearest.digits.push_back(*c);
    }
    nearest.exponent = std::atoi(c + 1);
    found = nearest;
    if (ReadBack<T>(ScientificForm(nearest)) == value) break;
    const Decimal above = Step(nearest, true);
    if (ReadBack<T>(ScientificForm(above)) == value) {
      found = above;
      break;
    }
    const Decimal below = Step(nearest, false);
    if (ReadBack<T>(ScientificForm(below)) == value) {
      found = below;
      break;
    }
  }
  while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
  return found;
}

std::string Scientific(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    // Appended in place: g++ 12 warns falsely about "." + substr at -O2.
    text += '.';
    text.append(d.digits, 1, std::string::npos);
  }
  const int e = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  if (e < 10) text += '0';
  return text + std::to_string(e);
}

// A whole number is written out exactly ("1099511562240", not "1099511560000"): as long, and what
// the standard library writes.
std::string Fixed(const Decimal& d, double value) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  if (n <= d.exponent + 1) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." + d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

template <class T>
std::string Shortest(T value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const Decimal d = ShortestDecimal(std::fabs(value));
  std::string fixed = Fixed(d, std::fabs(static_cast<double>(value)));
  std::string scientific = Scientific(d);
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((text[i] | 0x20) != lower[i]) return false;
  }
  return true;
}

// "digits[.digits][e[+-]digits]" with a digit somewhere before the exponent, or ".5", or "5.".
bool IsDecimal(std::string_view t) {
  size_t i = 0;
  size_t digits = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && IsDigit(t[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i == t.size()) return true;
  if (t[i] != 'e' && t[i] != 'E') return false;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const size_t exponentStart = i;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
  }
  return i == t.size() && i > exponentStart;
}

bool IsNan(std::string_view t) {
  if (SameLetters(t, "nan")) return true;
  if (t.size() < 5 || !SameLetters(t.substr(0, 4), "nan(") || t.back() != ')') return false;
  for (char c : t.substr(4, t.size() - 5)) {
    if (!IsDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
  }
  return true;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && body[0] == '-') body.remove_prefix(1);
  const bool special = SameLetters(body, "inf") || SameLetters(body, "infinity") || IsNan(body);
  if (!special && !IsDecimal(body)) return std::nullopt;
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  T value{};
  if constexpr (std::is_same_v<T, float>) {
    value = std::strtof(copy.c_str(), &end);
  } else {
    value = std::strtod(copy.c_str(), &end);
  }
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // Out of range: too large for the type, or so small that nothing but zero is left of it.
  if (!special && errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
  return value;
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace engine

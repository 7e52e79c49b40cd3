#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace TAK::Common {

// One argument of a composite format string: a whole number (up to 2^63 - 1), a real number, a
// truth value or text. Built implicitly from the value, so StringFormat::Format("x{0}", 3) reads naturally.
class FormatArg {
 public:
  FormatArg(bool value) : value_(value) {}
  FormatArg(char value) : value_(std::string(1, value)) {}
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
  FormatArg(I value) : value_(static_cast<std::int64_t>(value)) {}
  template <std::floating_point F>
  FormatArg(F value) : value_(static_cast<double>(value)), isFloat_(std::same_as<F, float>) {}
  FormatArg(std::string_view value) : value_(std::string(value)) {}
  FormatArg(const std::string& value) : value_(value) {}
  FormatArg(const char* value) : value_(std::string(value ? value : "")) {}

  // The value under a format specifier ("F2", "D3", "N0", "X4", ...); an unknown or empty one
  // gives the value's plain text.
  std::string ToString(std::string_view spec) const;

 private:
  std::variant<bool, std::int64_t, double, std::string> value_;
  bool isFloat_ = false;  // a float prints the shortest text that reads back as that float
};

// Fills composite format strings: "{index[,width][:spec]}" items, "{{" and "}}" for one brace.
// Never throws: an item that is malformed or names a missing argument is copied as written, and
// a lone brace stands for itself, so any text (a version, a server's answer) can pass through.
// Numbers use "." and "," whatever the machine's locale.
//
//   Format("Level {0}", 3)      -> "Level 3"
//   Format("{0:F2}", 1.005f)    -> "1.00"      (fixed point, rounded as the value really is)
//   Format("{0:D3}", 7)         -> "007"       (at least that many digits)
//   Format("{0:N0}", 1234567)   -> "1,234,567" (thousands groups)
//   Format("{0,4}|{1,-3}|", 5, "a") -> "   5|a  |"
class StringFormat {
 public:
  StringFormat() = delete;

  static std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    return Format(format, std::initializer_list<FormatArg>{FormatArg(args)...});
  }
};

}  // namespace TAK::Common

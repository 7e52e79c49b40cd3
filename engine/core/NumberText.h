#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers as text and back, the same on every build (the browser's standard library has no
// floating-point <charconv>). The text is what std::to_chars gives without a format: the fewest
// significant digits that read back as the same value, the nearest such, in fixed or scientific
// notation whichever is shorter (fixed on a tie): 0.1f is "0.1", 100000 is "1e+05", 1234.5 is
// "1234.5", -0.0 is "-0", and "inf", "-inf", "nan", "-nan".
std::string ShortestText(float value);
std::string ShortestText(double value);

// The whole of `text` as a number, as std::from_chars reads it: an optional '-', then digits with
// an optional '.' and an optional exponent ("e-3"), or "inf", "infinity", "nan"; no spaces, no
// '+' in front, no hexadecimal. Nothing when the text is not such a number, or when its value is
// beyond the type's range (too large, or so small that it reads as zero).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine

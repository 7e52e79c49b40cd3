#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text from outside as UTF-8, whatever of the usual encodings it came in: UTF-8 with or without
// its byte-order mark, UTF-16 little- or big-endian with its mark. Anything else gives no text
// and a short account of what is wrong with the bytes.
struct DecodedText {
  std::optional<std::string> text;  // UTF-8, without a byte-order mark
  std::string problem;              // set when there is no text
};

DecodedText DecodeText(std::string_view bytes);

}  // namespace platform

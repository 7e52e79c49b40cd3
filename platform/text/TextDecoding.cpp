// Decoding keeps to the standards strictly: no overlong UTF-8 forms, no surrogates encoded as
// UTF-8, no unpaired UTF-16 surrogates, nothing past U+10FFFF. A problem names the byte where it
// lies, so the file can be mended.
#include "platform/text/TextDecoding.h"

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Writes the shortest form: U+20AC takes the three-byte branch and becomes E2 82 AC. Surrogates
// and values past U+10FFFF are not checked here; the caller must have ruled them out.
void PutUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The offset of the first byte that breaks UTF-8, or npos.
size_t FirstBadUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    // The smallest code point that needs this length. C0 AF decodes to 0x2F, which is below 0x80,
    // so it is refused as overlong.
    uint32_t c = 0, least = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      length = 2, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4, c = b & 0x07, least = 0x10000;
    } else {
      // A continuation byte without a lead, or a lead of F8 and above.
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte, as are the faults
    // found below.
    if (i + length > s.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return i;
    i += length;
  }
  return std::string_view::npos;
}

DecodedText Utf16(std::string_view s, bool bigEndian) {
  // The 2 puts back the byte-order mark that DecodeText took off, so the count is that of the
  // whole input. The even size also lets unit read i + 1 without a further check.
  if (s.size() % 2 != 0) return {std::nullopt, "UTF-16 text of an odd number of bytes (" + std::to_string(s.size() + 2) + ")"};
  auto unit = [&](size_t i) {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return static_cast<uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); i += 2) {
    uint32_t c = unit(i);
    // The second unit is read only if both its bytes are there. D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < s.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      // Steps over the low half; the loop itself steps over the high one.
      i += 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return {std::nullopt, "UTF-16 text with an unpaired surrogate at byte " + std::to_string(i + 2)};
    }
    PutUtf8(out, c);
  }
  return {std::move(out), {}};
}

}  // namespace

DecodedText DecodeText(std::string_view bytes) {
  // Must come before the UTF-16 checks, because the little-endian UTF-32 mark begins with FF FE
  // too. The explicit length keeps the zero bytes in the comparison.
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    return {std::nullopt, "UTF-32 text is not read; save it as UTF-8"};
  }
  if (bytes.starts_with("\xFF\xFE")) return Utf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16(bytes.substr(2), true);
  const size_t mark = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::string_view body = bytes.substr(mark);
  const size_t bad = FirstBadUtf8(body);
  if (bad != std::string_view::npos) {
    // The offset counts from the start of the input, so a skipped mark is added back.
    return {std::nullopt, "not UTF-8 (nor UTF-16 with a byte-order mark): byte " +
                              Hex(static_cast<unsigned char>(body[bad])) + " at " + std::to_string(bad + mark)};
  }
  return {std::string(body), {}};
}

}  // namespace platform

/*
 * Loads a TrueType file, bakes fixed character ranges into an atlas and answers glyph and kerning
 * queries from what was baked. Load reads the bytes and Init does all parsing and packing, so a
 * font is handed out only when complete. The shared default font is built once, either by the
 * first Default() or by a worker whose result Default() collects. Kerning is worked out lazily and
 * cached at the bake size. The UTF-8 decoder at the end is independent of any font.
 */
#include "engine/ui/Font.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>

#include <stb_truetype.h>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {

struct Font::Info {
  stbtt_fontinfo font;
};

namespace {

constexpr int kWhiteRows = 4;  // the white block sits above the glyphs

struct Range {
  char32_t first;
  int count;
};
constexpr Range kRanges[] = {
    {0x20, 0x7F - 0x20},    // ASCII
    {0xA0, 0x100 - 0xA0},   // Latin-1
    {0x2010, 0x2028 - 0x2010},  // dashes, quotes, ellipsis
    {0x20AC, 1},            // euro sign
};

}  // namespace

// Defined here because destroying info_ needs the complete Info type, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Font: cannot read " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unique_ptr<Font> font(new Font());
  if (!font->Init(std::move(bytes), path)) {
    Debug::LogError("Font: " + path + " is not a TrueType font");
    return nullptr;
  }
  return font;
}

namespace {

constexpr const char* kDefaultFile = "fonts/Comfortaa-Bold.ttf";

std::optional<std::string> DefaultPath() {
  auto path = Resources::FindFile(kDefaultFile);
  if (!path) Debug::LogError("Font: fonts/Comfortaa-Bold.ttf is missing from the content folder");
  return path;
}

// The default font: made by its first Default(), or by a worker PrepareDefault() started.
struct DefaultFont {
  std::mutex mutex;
  std::future<std::unique_ptr<Font>> pending;
  std::unique_ptr<Font> font;
  bool made = false;
  // Published only once the font is finished, so later Default() calls skip the mutex. It stays
  // null after a failed load, and those calls then take the lock.
  std::atomic<Font*> ready{nullptr};
};

DefaultFont& Def() {
  static DefaultFont d;
  return d;
}

}  // namespace

Font* Font::Default() {
  DefaultFont& d = Def();
  if (Font* font = d.ready.load(std::memory_order_acquire)) return font;
  const std::lock_guard lock(d.mutex);
  if (!d.made) {
    if (d.pending.valid()) {
      // Blocks until the worker is done. The lock is held meanwhile, so other callers wait for the
      // same font.
      d.font = d.pending.get();
    } else if (auto path = DefaultPath()) {
      d.font = Load(*path);
    }
    // Set even when loading failed, so a missing file is searched for and logged once, not on each
    // call.
    d.made = true;
    d.ready.store(d.font.get(), std::memory_order_release);
  }
  return d.font.get();
}

void Font::PrepareDefault() {
  DefaultFont& d = Def();
  const std::lock_guard lock(d.mutex);
  if (d.made || d.pending.valid()) return;
  auto path = Resources::FindFile(kDefaultFile);
  if (!path) return;  // Default() says so
  try {
    // The path is copied into the task, because the local one is gone before the worker may read
    // it.
    d.pending = std::async(std::launch::async, [file = *path] { return Load(file); });
  } catch (const std::system_error&) {
    // No thread to spare: made at the first Default().
  }
}

bool Font::Init(std::vector<uint8_t> ttf, const std::string& name) {
  name_ = name;
  // stb_truetype keeps a pointer into these bytes instead of copying them, so ttf_ must stay
  // unchanged as long as info_ is used; kerning still reads it after the bake.
  ttf_ = std::move(ttf);
  info_ = std::make_unique<Info>();
  if (ttf_.size() < 12) return false;
  const int offset = stbtt_GetFontOffsetForIndex(ttf_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_->font, ttf_.data(), offset)) return false;

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
  const float perPixel = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
  ascent_ = ascent * perPixel;
  descent_ = descent * perPixel;
  lineGap_ = gap * perPixel;
  unitScale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBakeSize);
  kerningTable_.assign(kTableSide * kTableSide, std::numeric_limits<float>::quiet_NaN());

  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  for (const Range& r : kRanges) packed.emplace_back(static_cast<size_t>(r.count));
  for (size_t i = 0; i < std::size(kRanges); ++i) {
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the packer map the em square to the bake size, matching unitScale_
    // and the metrics above. A plain number would scale by ascent minus descent, and advances
    // would disagree with kerning.
    range.font_size = STBTT_POINT_SIZE(kBakeSize);
    range.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
    range.num_chars = kRanges[i].count;
    range.chardata_for_range = packed[i].data();
    ranges.push_back(range);
  }
  atlasWidth_ = 1024;
  bool ok = false;
  // The taller atlas is tried only when the glyphs do not fit the first; each try starts from a
  // cleared bitmap.
  for (int height : {1024, 2048}) {
    atlasHeight_ = height;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    stbtt_pack_context pc;
    // The packer gets the bitmap from below the white rows, so its coordinates do not count them;
    // they are added back when v0 and v1 are computed.
    if (!stbtt_PackBegin(&pc, atlas_.data() + kWhiteRows * atlasWidth_, atlasWidth_, atlasHeight_ - kWhiteRows,
                         atlasWidth_, 1, nullptr))
      return false;
    ok = stbtt_PackFontRanges(&pc, ttf_.data(), 0, ranges.data(), static_cast<int>(ranges.size())) == 1;
    stbtt_PackEnd(&pc);
    if (ok) break;
  }
  if (!ok) return false;
  for (int y = 0; y < kWhiteRows; ++y)
    for (int x = 0; x < kWhiteRows; ++x) atlas_[static_cast<size_t>(y) * atlasWidth_ + x] = 255;
  // The middle of the 4 by 4 block, so that linear filtering also reads only white texels.
  white_ = {kWhiteRows * 0.5f / atlasWidth_, kWhiteRows * 0.5f / atlasHeight_};

  const float w = static_cast<float>(atlasWidth_), h = static_cast<float>(atlasHeight_);
  for (size_t i = 0; i < std::size(kRanges); ++i) {
    for (int k = 0; k < kRanges[i].count; ++k) {
      const char32_t c = kRanges[i].first + static_cast<char32_t>(k);
      // Characters the font lacks are left out of the map, so GetGlyph falls back to '?' for them.
      if (stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) == 0) continue;
      const stbtt_packedchar& p = packed[i][static_cast<size_t>(k)];
      Glyph g;
      g.x0 = p.xoff;
      g.x1 = p.xoff2;
      // The packer's y grows downwards, so the offsets swap and change sign: yoff -45 and yoff2 3
      // give y0 -3 and y1 45. The v coordinates are not swapped, so v0 belongs to the top edge,
      // y1.
      g.y0 = -p.yoff2;
      g.y1 = -p.yoff;
      g.u0 = p.x0 / w;
      g.u1 = p.x1 / w;
      g.v0 = (p.y0 + kWhiteRows) / h;
      g.v1 = (p.y1 + kWhiteRows) / h;
      g.advance = p.xadvance;
      g.visible = p.x1 > p.x0 && p.y1 > p.y0;
      glyphs_[c] = g;
    }
  }
  // GetGlyph dereferences the '?' entry without a check, so a font without it is refused.
  return glyphs_.count(U'?') > 0;
}

const Font::Glyph& Font::GetGlyph(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  return it->second;
}

float Font::KerningAt(char32_t a, char32_t b, float size) const {
  const auto units = [&] {
    return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b)) * unitScale_;
  };
  if (a >= kTableFirst && a < kTableEnd && b >= kTableFirst && b < kTableEnd) {
    // One row per first character: for 'A' then 'V' the index is 33 * 95 + 54 = 3189.
    float& k = kerningTable_[(a - kTableFirst) * kTableSide + (b - kTableFirst)];
    if (std::isnan(k)) k = units();
    return k * size / kBakeSize;
  }
  // The first character fills the high half, so the pair (a, b) has a different key from (b, a).
  const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
  auto it = kerning_.find(key);
  if (it == kerning_.end()) {
    it = kerning_.emplace(key, units()).first;
  }
  return it->second * size / kBakeSize;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(const std::string& text, std::u32string& out) {
  out.clear();
  // Each byte yields at most one character, so this is enough for the whole text.
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the text, so a sequence cut off at the end counts
    // as malformed.
    bool valid = i + extra < n;
    for (size_t k = 1; valid && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) valid = false;
      else cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so what follows is decoded afresh: E2 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

}  // namespace engine

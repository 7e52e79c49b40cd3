#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// A TrueType font with its glyphs baked into one atlas (a single-channel bitmap that also holds a
// small white block, so images and text share one texture). Metrics and the atlas are made on the
// CPU; the renderer uploads the atlas when there is a window.
class Font {
 public:
  // A glyph's quad relative to the pen on the baseline (y up) and its atlas coordinates, at the
  // bake size.
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
    bool visible = false;  // has ink (a space has none)
  };

  // Nullptr, with an error in the log, when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  // The game's font, from the content folder's fonts/; loaded once. Nullptr when missing.
  static Font* Default();
  // Starts making Default() on a worker thread (its file found here and now), so that a start can
  // bake the atlas while it does something else; Default() then waits for it. Main thread.
  static void PrepareDefault();

  ~Font();
  const std::string& Name() const { return name_; }

  // The size the font's own metrics are given for (its nominal size in pixels).
  static constexpr int kNominalSize = 16;
  int FontSize() const { return kNominalSize; }
  // Distance between two baselines at the nominal size.
  float LineHeight() const { return LineHeightAt(kNominalSize); }

  // Metrics at a size in pixels.
  float AscentAt(float size) const { return ascent_ * size; }
  float DescentAt(float size) const { return descent_ * size; }  // below the baseline, negative
  float LineHeightAt(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
  float AdvanceAt(char32_t c, float size) const { return GetGlyph(c).advance * size / kBakeSize; }
  float KerningAt(char32_t a, char32_t b, float size) const;

  bool HasGlyph(char32_t c) const { return glyphs_.count(c) > 0; }
  // The glyph, or the fallback '?' for characters the atlas lacks.
  const Glyph& GetGlyph(char32_t c) const;

  static constexpr float kBakeSize = 64.0f;
  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
  // Atlas coordinates of a fully covered texel.
  Vector2 WhiteUV() const { return white_; }

 private:
  Font() = default;
  bool Init(std::vector<uint8_t> ttf, const std::string& name);

  struct Info;
  std::string name_;
  std::vector<uint8_t> ttf_;
  std::unique_ptr<Info> info_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // per pixel of size
  float unitScale_ = 0;                           // font units to pixels at the bake size
  std::unordered_map<char32_t, Glyph> glyphs_;
  // Kerning at the bake size, worked out when first asked for: printable ASCII pairs in a table
  // made with the font (so texts that change every frame look nothing up on the heap), others in
  // a map. NaN: not asked for yet.
  static constexpr char32_t kTableFirst = 0x20, kTableEnd = 0x7F;
  static constexpr size_t kTableSide = kTableEnd - kTableFirst;
  mutable std::vector<float> kerningTable_;
  mutable std::unordered_map<uint64_t, float> kerning_;
  int atlasWidth_ = 0, atlasHeight_ = 0;
  std::vector<uint8_t> atlas_;
  Vector2 white_;
};

// Decodes UTF-8; malformed bytes become U+FFFD, one per byte.
std::u32string DecodeUtf8(const std::string& text);
// The same into `out`, whose room is reused.
void DecodeUtf8(const std::string& text, std::u32string& out);

}  // namespace engine

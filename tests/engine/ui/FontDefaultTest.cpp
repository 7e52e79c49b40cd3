// The default font made ahead on a worker is the font made on the spot.

#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Resources.h"

namespace {

TEST(FontDefault, MadeAheadOnAWorkerItIsTheFontLoadedOnTheSpotAndMadeOnce) {
  engine::Font::PrepareDefault();
  engine::Font::PrepareDefault();  // on its way already: nothing more
  // Several first users at once all wait for the one being made.
  std::vector<engine::Font*> seen(4, nullptr);
  std::vector<std::thread> users;
  for (auto& s : seen) users.emplace_back([&s] { s = engine::Font::Default(); });
  for (auto& u : users) u.join();
  engine::Font* font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  for (engine::Font* s : seen) EXPECT_EQ(s, font);
  engine::Font::PrepareDefault();  // made: still the same one
  EXPECT_EQ(engine::Font::Default(), font);

  const auto path = engine::Resources::FindFile("fonts/Comfortaa-Bold.ttf");
  ASSERT_TRUE(path);
  const std::unique_ptr<engine::Font> direct = engine::Font::Load(*path);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(font->Name(), direct->Name());
  EXPECT_FLOAT_EQ(font->LineHeight(), direct->LineHeight());
  EXPECT_EQ(font->AtlasWidth(), direct->AtlasWidth());
  EXPECT_TRUE(font->AtlasPixels() == direct->AtlasPixels()) << "the worker baked another atlas";
  for (const char32_t c : {U'A', U'g', U'\u00e9', U'\u20ac', U' '}) {
    SCOPED_TRACE(static_cast<int>(c));
    ASSERT_TRUE(font->HasGlyph(c));
    const engine::Font::Glyph& a = font->GetGlyph(c);
    const engine::Font::Glyph& b = direct->GetGlyph(c);
    EXPECT_FLOAT_EQ(a.advance, b.advance);
    EXPECT_FLOAT_EQ(a.u0, b.u0);
    EXPECT_FLOAT_EQ(a.v1, b.v1);
    EXPECT_EQ(a.visible, b.visible);
  }
}

}  // namespace

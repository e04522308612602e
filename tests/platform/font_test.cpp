// The built-in font: a glyph for every code from 32 to 127, each its own
// shape, and nothing outside that range.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "platform/render/font_glyphs.h"

namespace sixshot::render {
namespace {

using Glyph = std::array<uint8_t, kGlyphHeight>;

Glyph GlyphOf(int code) {
  Glyph g{};
  for (int row = 0; row < kGlyphHeight; ++row) g[size_t(row)] = GlyphRow(code, row);
  return g;
}

bool Blank(const Glyph& g) {
  for (uint8_t row : g) {
    if (row != 0) return false;
  }
  return true;
}

TEST(Font, EveryPrintableCodeHasItsOwnShape) {
  EXPECT_TRUE(Blank(GlyphOf(' ')));
  std::map<Glyph, int> seen;
  for (int code = kFirstGlyph + 1; code <= kLastGlyph; ++code) {
    const Glyph g = GlyphOf(code);
    EXPECT_FALSE(Blank(g)) << "code " << code << " draws nothing";
    const auto [where, fresh] = seen.emplace(g, code);
    EXPECT_TRUE(fresh) << "codes " << where->second << " and " << code << " look the same";
  }
}

TEST(Font, CodesOutsideTheRangeHaveNoGlyph) {
  for (int code : {-1, 0, 10, 31, 128, 200, 255}) {
    EXPECT_FALSE(HasGlyph(code));
    EXPECT_TRUE(Blank(GlyphOf(code))) << code;
  }
  EXPECT_EQ(GlyphRow('A', -1), 0);
  EXPECT_EQ(GlyphRow('A', kGlyphHeight), 0);
}

TEST(Font, LettersAndDigitsLeaveAGapToTheNextCell) {
  // The rightmost column stays clear, so neighbouring characters never touch.
  for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789:"}) {
    for (const char* c = set; *c != 0; ++c) {
      for (int row = 0; row < kGlyphHeight; ++row) EXPECT_FALSE(GlyphPixel(*c, 7, row)) << *c;
    }
  }
}

}  // namespace
}  // namespace sixshot::render

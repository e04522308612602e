// The built-in 8x16 font for character codes 32 to 127. A glyph pixel is set
// or clear; set pixels are drawn, clear ones are transparent.
#pragma once

#include <cstdint>

namespace sixshot::render {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFirstGlyph = 32;
inline constexpr int kLastGlyph = 127;
inline constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

inline constexpr bool HasGlyph(int code) {
  return code >= kFirstGlyph && code <= kLastGlyph;
}

// One row of a glyph, the leftmost pixel in the high bit; 0 for codes without a glyph.
uint8_t GlyphRow(int code, int row);

inline bool GlyphPixel(int code, int x, int y) {
  return x >= 0 && x < kGlyphWidth && ((GlyphRow(code, y) >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

}  // namespace sixshot::render

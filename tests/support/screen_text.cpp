/*
 * Reads text from a screenshot by trying each glyph code from kFirstGlyph to kLastGlyph on each
 * cell and keeping the first that matches pixel for pixel. ShowsStatus and StatusOf read the three
 * status fields at fixed places: score in 16 cells at (145, 2), lives in 12 cells at (430, 2) and
 * level in 12 cells at (145, 440), all three rows high per glyph row.
 */
#include "tests/support/screen_text.h"

#include <regex>

#include "platform/render/font_glyphs.h"

namespace sixshot::testing {
namespace {

using render::GlyphPixel;
using render::kGlyphHeight;
using render::kGlyphWidth;

constexpr Screenshot::Rgb kWhite = {255, 255, 255};

bool Matches(const Screenshot& shot, int x, int y, int scale_y, int code) {
  // Glyphs are stretched only vertically: each glyph row covers scale_y screen rows, and the width
  // stays kGlyphWidth. With scale_y 3, screen row gy = 7 reads glyph row 2.
  for (int gy = 0; gy < kGlyphHeight * scale_y; ++gy) {
    for (int gx = 0; gx < kGlyphWidth; ++gx) {
      const int sx = x + gx, sy = y + gy;
      // The level line runs off the bottom: clipped pixels are not compared.
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
      // Only exact white counts as set; any other colour counts as unset.
      if ((shot.At(sx, sy) == kWhite) != GlyphPixel(code, gx, gy / scale_y)) return false;
    }
  }
  return true;
}

}  // namespace

std::string ReadText(const Screenshot& shot, int x, int y, int scale_y, int cells) {
  std::string text;
  for (int i = 0; i < cells; ++i) {
    char read = '?';
    // The loop stops at the first code that matches, so where two glyphs fit the lower code wins.
    for (int code = render::kFirstGlyph; code <= render::kLastGlyph && read == '?'; ++code) {
      if (Matches(shot, x + i * kGlyphWidth, y, scale_y, code)) read = char(code);
    }
    text += read;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool ShowsStatus(const Screenshot& shot, const std::string& score_pattern, const std::string& lives,
                 const std::string& level) {
  return std::regex_match(ReadText(shot, 145, 2, 3, 16), std::regex(score_pattern)) &&
         ReadText(shot, 430, 2, 3, 12) == lives && ReadText(shot, 145, 440, 3, 12) == level;
}

std::string StatusOf(const Screenshot& shot) {
  return ReadText(shot, 145, 2, 3, 16) + " | " + ReadText(shot, 430, 2, 3, 12) + " | " +
         ReadText(shot, 145, 440, 3, 12);
}

}  // namespace sixshot::testing

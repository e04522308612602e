// The game's own blocky 5x7 letter set, drawn at any scale with cut corners, for the
// logo and the title's lines of text.
#pragma once

#include <string>

#include "assetgen/shapes.h"

namespace assetgen {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;

struct TextStyle {
  int scale = 3;         // pixels per glyph cell
  int spacing = 1;       // empty cells between letters
  double slant = 0.0;    // horizontal shift per pixel of height, leaning right
  double chamfer = 0.0;  // outer corners cut by this fraction of a cell
};

int TextWidth(const std::string& text, const TextStyle& style);

// Adds the text to the mask with the top-left corner of its first cell at (x, y).
// Unknown characters draw as blanks.
void DrawText(Mask& mask, const std::string& text, int x, int y, const TextStyle& style);

}  // namespace assetgen

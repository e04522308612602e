/*
 * Draws text into a Mask with a block font whose glyphs are rows of five characters, seven rows to
 * a glyph, with '#' marking a set cell. DrawText maps each output pixel back to a point in the
 * upright, unscaled text. From that point it finds the letter, the glyph cell and the position
 * inside the cell. Set cells are drawn except for corners cut by the chamfer; empty cells between
 * corner-touching strokes are partly filled. A character missing from the table, such as lowercase
 * or space, has no glyph and draws nothing.
 */
#include "assetgen/block_font.h"

#include <array>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

using Glyph = std::array<const char*, kGlyphRows>;

// The map is built once, on the first call, and the returned reference stays valid for the
// program's life.
const std::map<char, Glyph>& Glyphs() {
  static const std::map<char, Glyph> glyphs = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
      {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"}},
      {'5', {"#####", "#....", "#....", "####.", "....#", "....#", "####."}},
      {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
      {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
      {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
      {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
      {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
  };
  return glyphs;
}

// A null glyph and any position off the grid count as empty. Neighbours beyond a glyph's edge are
// therefore empty, so border corners can be cut.
bool Cell(const Glyph* g, int col, int row) {
  if (!g || col < 0 || row < 0 || col >= kGlyphColumns || row >= kGlyphRows) return false;
  return g->at(row)[col] == '#';
}

// Whether a pixel at (lx, ly) inside cell (col, row), both in cell units 0..1, is kept
// once the glyph's exposed outer corners are cut.
bool KeptAfterChamfer(const Glyph* g, int col, int row, double lx, double ly, double cut) {
  // A chamfer of zero or less keeps every pixel of a set cell.
  if (cut <= 0) return true;
  for (int cy = 0; cy < 2; ++cy)
    for (int cx = 0; cx < 2; ++cx) {
      // cx and cy pick one of the cell's four corners: 0 means left or top, 1 means right or
      // bottom.
      const int sx = cx ? 1 : -1, sy = cy ? 1 : -1;
      // A corner is cut only when the side, vertical and diagonal neighbours toward it are all
      // empty.
      if (Cell(g, col + sx, row) || Cell(g, col, row + sy) || Cell(g, col + sx, row + sy)) continue;
      // dx + dy is the distance from that corner along both axes, so the cut is a triangle. With
      // cut 0.3, a top-left pixel at lx 0.1, ly 0.1 sums to 0.2 and is dropped.
      const double dx = cx ? 1 - lx : lx, dy = cy ? 1 - ly : ly;
      if (dx + dy < cut) return false;
    }
  return true;
}

// Whether a pixel of an empty cell is filled to join two set cells that touch only at
// a corner, so diagonal strokes read as bars rather than as beads.
bool BridgesDiagonal(const Glyph* g, int col, int row, double lx, double ly, double fill) {
  // The bridge uses the same amount as the chamfer, so zero turns off both.
  if (fill <= 0) return false;
  for (int cy = 0; cy < 2; ++cy)
    for (int cx = 0; cx < 2; ++cx) {
      const int sx = cx ? 1 : -1, sy = cy ? 1 : -1;
      // The empty cell gets a triangle in the corner between two set neighbours, one beside it and
      // one above or below it. The diagonal cell is not checked.
      if (!Cell(g, col + sx, row) || !Cell(g, col, row + sy)) continue;
      const double dx = cx ? 1 - lx : lx, dy = cy ? 1 - ly : ly;
      if (dx + dy < fill) return true;
    }
  return false;
}

}  // namespace

// With five columns, spacing 1 and scale 2, the text "AB" gives (2*5 + 1*1)*2 = 22. There is no
// spacing after the last letter.
int TextWidth(const std::string& text, const TextStyle& style) {
  if (text.empty()) return 0;
  const int n = static_cast<int>(text.size());
  return (n * kGlyphColumns + (n - 1) * style.spacing) * style.scale;
}

void DrawText(Mask& mask, const std::string& text, int x, int y, const TextStyle& style) {
  const int height = kGlyphRows * style.scale;
  const int width = TextWidth(text, style);
  // lean is how many extra columns the slanted top row reaches to the right, rounded up.
  const int lean = static_cast<int>(std::ceil(style.slant * height));
  const int advance = (kGlyphColumns + style.spacing) * style.scale;
  for (int py = y; py < y + height; ++py)
    for (int px = x; px < x + width + lean; ++px) {
      // Leaning right: rows higher up are taken from further left in the upright text.
      const double ux = px + 0.5 - x - style.slant * (y + height - (py + 0.5));
      const double uy = py + 0.5 - y;
      if (ux < 0) continue;
      // The spacing after a letter falls in the same advance, at col at or beyond the glyph's
      // width. Cell reports those positions as empty.
      const int letter = static_cast<int>(ux) / advance;
      if (letter >= static_cast<int>(text.size())) continue;
      const double in_letter = (ux - letter * advance) / style.scale;
      const int col = static_cast<int>(in_letter), row = static_cast<int>(uy / style.scale);
      const auto it = Glyphs().find(text[letter]);
      const Glyph* g = it == Glyphs().end() ? nullptr : &it->second;
      const double lx = in_letter - col, ly = uy / style.scale - row;
      // The column guard keeps spacing pixels from ever being bridged.
      if (!Cell(g, col, row)) {
        if (col < kGlyphColumns && BridgesDiagonal(g, col, row, lx, ly, style.chamfer))
          mask.Put(px, py, true);
        continue;
      }
      // Mask pixels are only ever set here, never cleared, so overlapping text adds up.
      if (KeptAfterChamfer(g, col, row, lx, ly, style.chamfer)) mask.Put(px, py, true);
    }
}

}  // namespace assetgen

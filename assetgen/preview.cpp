/*
 * Builds three PNG previews from the backdrop sheet and the sprite sheet by copying cells onto
 * fresh canvases. DrawCell is the one blitter: it finds a cell by index in a sheet laid out row by
 * row, skips pixels the sheet marks transparent, and can scale each pixel into a zoom-by-zoom
 * block. Draw order matters, since later cells overwrite earlier ones. On the play view the
 * frame-1 backdrop is drawn after every sprite, so it covers them wherever it is opaque.
 */
#include "assetgen/preview.h"

#include <cmath>
#include <filesystem>

#include "assetgen/pictures.h"
#include "assetgen/png_writer.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

namespace {

void DrawCell(Canvas& screen, const Canvas& sheet, int cell_w, int cell_h, int cell, int x, int y,
              int zoom = 1) {
  const int columns = sheet.width() / cell_w;
  // Cells are numbered left to right, then top to bottom; e.g. with 64-pixel cells on a 512-wide
  // sheet, cell 10 starts at (128, 64).
  const int sx0 = (cell % columns) * cell_w, sy0 = (cell / columns) * cell_h;
  for (int sy = 0; sy < cell_h; ++sy)
    for (int sx = 0; sx < cell_w; ++sx)
      if (sheet.Opaque(sx0 + sx, sy0 + sy))
        for (int k = 0; k < zoom * zoom; ++k)
          screen.Set(x + sx * zoom + k % zoom, y + sy * zoom + k / zoom,
                     sheet.Get(sx0 + sx, sy0 + sy));
}

void DrawBackdrop(Canvas& screen, const Canvas& backdrop, int frame, int y) {
  DrawCell(screen, backdrop, kScreenWidth, kBackdropCellHeight, frame, 0, y);
}

}  // namespace

void WritePreviews(const std::string& folder, const Canvas& backdrop, const Canvas& sprites) {
  const std::filesystem::path dir = folder;
  std::filesystem::create_directories(dir);

  Canvas title(kScreenWidth, kScreenHeight);
  // Placing frame 0 at -300 shows cell rows 300 to 779 on the 480-row canvas; frame 2 is then laid
  // over it.
  DrawBackdrop(title, backdrop, 0, -300);
  DrawBackdrop(title, backdrop, 2, 0);
  WritePng((dir / "title.png").string(), title);
  Canvas logo(560 * 2, 150 * 2);
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) logo.Set(x, y, title.Get(40 + x / 2, 60 + y / 2));
  WritePng((dir / "logo.png").string(), logo);

  Canvas play(kScreenWidth, kScreenHeight);
  DrawBackdrop(play, backdrop, 0, -120);
  DrawCell(play, sprites, kCellSize, kCellSize, kShipFrame, 304, 380);
  DrawCell(play, sprites, kCellSize, kCellSize, kShieldFrame, 296, 372);
  const struct {
    int frame, x, y;
  } actors[] = {
      {kGunshipFrame, 180, 90}, {kGunshipFrame, 400, 60},
      {kMineFrame, 300, 150},   {kCrosserFrame, 460, 230},
      {kPickupFrame, 250, 260}, {16, 350, 120},
      {13, 370, 140},           {10, 330, 100},
      {18, 200, 200},           {kShotFrame, 301, 340},
      {kShotFrame, 333, 340},   {kShotFrame, 301, 324},
      {kShotFrame, 333, 324},   {kShotFrame, 301, 250},
      {kShotFrame, 333, 250},
  };
  for (const auto& a : actors) DrawCell(play, sprites, kCellSize, kCellSize, a.frame, a.x, a.y);
  // 36 bullets at 10-degree steps, alternating radius 40 and 52, form a jagged ring around (316,
  // 165).
  for (int i = 0; i < 36; ++i) {
    const double ang = i * 3.14159265358979 / 18;
    const double r = 40 + (i % 2) * 12;
    DrawCell(play, sprites, kCellSize, kCellSize, kBulletFrame,
             316 + static_cast<int>(r * std::cos(ang)), 165 + static_cast<int>(r * std::sin(ang)));
  }
  for (int i = 0; i < 8; ++i)
    DrawCell(play, sprites, kCellSize, kCellSize, kBulletFrame, 196 + i * 12, 130 + i * 26);
  DrawBackdrop(play, backdrop, 1, 0);
  WritePng((dir / "play.png").string(), play);

  constexpr int kZoom = 4;
  // Seven columns by three rows of zoomed cells on a checkerboard of 8-pixel squares; cell f lands
  // at column f % 7 and row f / 7, which leaves room for frames 0 to 20.
  Canvas sheet(kCellSize * kZoom * 7, kCellSize * kZoom * 3);
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      sheet.Set(x, y, ((x / 8 + y / 8) % 2) ? Rgb{24, 26, 40} : Rgb{30, 32, 48});
  for (int f = 0; f <= kLastExplosionFrame; ++f)
    DrawCell(sheet, sprites, kCellSize, kCellSize, f, (f % 7) * kCellSize * kZoom,
             (f / 7) * kCellSize * kZoom, kZoom);
  WritePng((dir / "sprites.png").string(), sheet);
}

}  // namespace assetgen

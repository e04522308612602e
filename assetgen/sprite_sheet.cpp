/*
 * Builds the whole sprite sheet by drawing each sprite once and pasting it into the cell for its
 * frame index, filling the cells row by row with kSheetColumns cells in each row, so a frame's
 * place on the sheet follows from its index alone.
 */
#include "assetgen/pictures.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

Canvas MakeSpriteSheet() {
  Canvas sheet(kCellSize * kSheetColumns, kCellSize * kSheetRows);
  auto place = [&sheet](int frame, const Canvas& cell) {
    // Column is frame mod columns and row is frame div columns; with 8 columns, for example, frame
    // 10 lands at column 2, row 1.
    sheet.Paste(cell, (frame % kSheetColumns) * kCellSize, (frame / kSheetColumns) * kCellSize);
  };
  place(kShipFrame, MakeShip());
  place(kShotFrame, MakeShot());
  place(kBulletFrame, MakeBullet());
  place(kGunshipFrame, MakeGunship());
  place(kMineFrame, MakeMine());
  place(kCrosserFrame, MakeCrosser());
  place(kPickupFrame, MakePickup());
  place(kShieldFrame, MakeShield());
  // The loop includes both ends.
  for (int f = kFirstExplosionFrame; f <= kLastExplosionFrame; ++f) place(f, MakeExplosion(f));
  // Cells 19..31 stay blank.
  return sheet;
}

}  // namespace assetgen

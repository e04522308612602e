// The pictures of the two sheets, each made by its own file.
#pragma once

#include "tools/assetgen/canvas.h"

namespace assetgen {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kBackdropCellHeight = 960;

// Where actors can be: between these columns (the enemy sprite is 32 wide at x 500).
constexpr int kFieldLeft = 108;
constexpr int kFieldRight = 532;

// The status lines are drawn over the title in these rows, so the title keeps them clear.
constexpr int kTopStatusRows = 52;
constexpr int kBottomStatusTop = 438;

Canvas MakeBackground();  // 640x960, rows 0..479 repeated in 480..959
Canvas MakeOverlay();     // 640x960, side panels in the top 480 rows
Canvas MakeTitle();       // 640x960, logo, prompt and controls in the top 480 rows

// The 512x256 sprite sheet: eight columns, four rows of 64x64 cells.
Canvas MakeSpriteSheet();

// The desktop icon: the ship on a transparent square of the given side, written
// with alpha. icon.png, the window's icon, is kIconSize; the desktop's icon
// theme takes the other sides too (icons/sixshot-SIDE.png).
constexpr int kIconSize = 128;
constexpr int kThemeIconSizes[] = {32, 48, 64, 256};
Canvas MakeIcon(int size);

}  // namespace assetgen

// The pictures of the two sheets, each made by its own file.
#pragma once

#include "actors/assets.h"
#include "assetgen/canvas.h"

namespace assetgen {

constexpr int kScreenWidth = sixshot::screen::kWidth;
constexpr int kScreenHeight = sixshot::screen::kHeight;
constexpr int kBackdropCellHeight = sixshot::backdrop::kCellHeight;
static_assert(sixshot::backdrop::kCellWidth == kScreenWidth);

// Where actors can be: between these columns (an enemy at the field's right end
// reaches its own width beyond it).
constexpr int kFieldLeft = sixshot::screen::kFieldLeft;
constexpr int kFieldRight = sixshot::screen::kFieldRight + sixshot::sprite::kEnemySize;

// The status lines are drawn over the title in these rows, so the title keeps them clear.
constexpr int kTopStatusRows = 52;
constexpr int kBottomStatusTop = sixshot::screen::kLevelLineTop;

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

// The web page's icons for a phone's home screen (icons/web/): the ship as
// above, and a maskable one, opaque to its edges with the ship inside the
// circle a phone may cut it to.
constexpr int kWebIconSizes[] = {192, 512};
constexpr int kMaskableIconSize = 512;
Canvas MakeMaskableIcon(int size);

}  // namespace assetgen

// Stand-in pictures for the end-to-end tests, in the layout the game loads:
// flat colours chosen so that each thing on screen can be told apart by its
// pixels alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sixshot::testing::art {

using Rgb = std::array<uint8_t, 3>;

inline constexpr Rgb kKey = {255, 0, 255};
inline constexpr Rgb kOverlay = {64, 64, 64};  // the side panels, x < 108 and x >= 564
inline constexpr Rgb kTitleBox = {0, 200, 0};  // the title picture's box
inline constexpr int kTitleLeft = 220, kTitleTop = 180, kTitleRight = 420, kTitleBottom = 300;
inline constexpr Rgb kShip = {255, 255, 0};
inline constexpr Rgb kShot = {0, 255, 255};

// The backdrop: its three cells side by side (background, overlay, title).
void WriteBackdrop(const std::string& path);
// The sprite sheet: its cells eight to a row, four rows.
void WriteSprites(const std::string& path);

}  // namespace sixshot::testing::art

// The busiest frame the game can draw, for the drawing benchmarks of every
// platform: the scrolled background, 2,000 sprites, the overlay and the title
// picture, and the 78 status texts (an outline of 25 black copies of each
// line, then the white line).
#pragma once

#include <string>

#include "actors/assets.h"
#include "platform/platform.h"

namespace sixshot::bench {

// The parts of the frame, as bits: a benchmark may leave some out to show
// where the time goes.
enum Part : int {
  kBackground = 1,
  kSpriteLayer = 2,
  kOverlayAndTitle = 4,
  kTexts = 8,
  kAllParts = 15,
};

struct BusyScene {
  Image backdrop;  // the backdrop sheet: background, overlay, title
  Image sprites;   // the sprite sheet
};

// The scene's two sheets loaded from `folder` and cut as the game cuts them,
// each through load(path, cell_width, cell_height, first_cell, cell_count,
// options): a platform's LoadFrameImage, or a loader that reports a failure.
template <typename Load>
BusyScene LoadBusyScene(const std::string& folder, Load load) {
  BusyScene scene;
  scene.backdrop = load(folder + "/" + data::kBackdropFile, backdrop::kCellWidth,
                        backdrop::kCellHeight, 0, backdrop::kFrames, kDefaultImageOptions);
  scene.sprites = load(folder + "/" + data::kSpritesFile, sprite::kCellSize, sprite::kCellSize, 0,
                       sprite::kFrames, kDefaultImageOptions);
  return scene;
}

// Draws frame number `frame` (the sprites move and the background scrolls from
// frame to frame) without presenting it.
void DrawBusiestFrame(Platform& p, const BusyScene& scene, int frame, int parts = kAllParts);

}  // namespace sixshot::bench

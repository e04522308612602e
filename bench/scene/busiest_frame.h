// The busiest frame the game can draw, for the drawing benchmarks of every
// platform: the scrolled background, 2,000 sprites, the overlay and the title
// picture, and the 78 status texts (an outline of 25 black copies of each
// line, then the white line).
#pragma once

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
  Image backdrop;  // data/gb.png in 640x960 cells: background, overlay, title
  Image sprites;   // data/gs.png in 64x64 cells
};

// Draws frame number `frame` (the sprites move and the background scrolls from
// frame to frame) without presenting it.
void DrawBusiestFrame(Platform& p, const BusyScene& scene, int frame, int parts = kAllParts);

}  // namespace sixshot::bench

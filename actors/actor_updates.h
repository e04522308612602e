// The per-frame actor routines: the collision pass, the enemy update, the shot
// update, and the explosion they share.
#pragma once

#include <cstdint>

#include "actors/assets.h"
#include "actors/world.h"

namespace sixshot {

// The play field for every actor, ends included.
constexpr float kFieldLeft = static_cast<float>(screen::kFieldLeft);
constexpr float kFieldRight = static_cast<float>(screen::kFieldRight);
constexpr float kFieldTop = -32.0f;
constexpr float kFieldBottom = static_cast<float>(screen::kHeight);

inline bool OutsideField(float x, float y) {
  return x < kFieldLeft || x > kFieldRight || y > kFieldBottom || y < kFieldTop;
}

// Rectangles cover left..left+width inclusive, so a shared border overlaps.
int32_t Overlap(int32_t left1, int32_t top1, int32_t width1, int32_t height1, int32_t left2,
                int32_t top2, int32_t width2, int32_t height2);

// Eight particles around (x, y), each with its own play of the explosion sound.
void Explode(World& w, int32_t x, int32_t y);

void CheckCollisions(World& w);
void UpdateEnemies(World& w);
void UpdateShots(World& w);

// Counters wrap like the 32-bit integers they are instead of overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace sixshot

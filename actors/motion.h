// Creating actors and the one motion step every actor makes per frame.
#pragma once

#include <cstdint>

#include "actors/records.h"
#include "actors/world.h"

namespace sixshot {

// Note the argument orders: a shot takes its angle before its speed, an enemy
// its speed before its angle.
void NewShot(World& w, int32_t x, int32_t y, int32_t angle, float speed, int32_t kind);
void NewEnemy(World& w, int32_t x, int32_t y, float speed, int32_t angle, int32_t kind,
              int32_t life, int32_t timer);

// y moves first, then x; each worked in double precision and stored as float.
void MoveActor(S& shot);
void MoveActor(Z& actor);

// Truncation toward zero of a float sum: the sum is rounded to float first.
inline int32_t TruncSum(float v, float add) {
  return static_cast<int32_t>(v + add);
}

}  // namespace sixshot

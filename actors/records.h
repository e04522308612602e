// The two actor records. Plain data: the field order is part of every trace hash.
#pragma once

#include <cstdint>

#include "actors/assets.h"

namespace sixshot {

// Actor kinds, which double as the sprite frame each is drawn with
// (particles excepted: they pick their frame from their remaining life).
namespace kind {
constexpr int32_t kPlayerShot = sprite::kPlayerShot;
constexpr int32_t kEnemyBullet = sprite::kEnemyBullet;
constexpr int32_t kGunship = sprite::kGunship;  // fires aimed bursts
constexpr int32_t kMine = sprite::kMine;        // bursts into a double ring when destroyed
constexpr int32_t kCrosser = sprite::kCrosser;  // crosses sideways firing a spiral
constexpr int32_t kPickup = sprite::kPickup;
constexpr int32_t kParticle = 8;
}  // namespace kind

// S, the game's name for a shot's record: the player's shots and the
// enemies' bullets (the list Shots).
struct S {
  float x = 0.0f;
  float y = 0.0f;
  float speed = 0.0f;
  int32_t angle = 0;  // whole degrees: 0 up, 90 left, 180 down, 270 right
  int32_t kind = 0;
};

// Z, the game's name for the record of everything else that moves: an
// enemy, a bonus pickup or an explosion particle (the list Enemies).
struct Z {
  float x = 0.0f;
  float y = 0.0f;
  float speed = 0.0f;
  int32_t angle = 0;
  int32_t kind = 0;
  int32_t life = 0;   // hit points or frames left; above 999 means destroyed
  int32_t timer = 0;  // counts down once per enemy update
};

// A life above this marks an actor destroyed; below it, alive. 999 itself is neither.
constexpr int32_t kLifeLimit = 999;
// The life the collision pass gives an actor it destroys.
constexpr int32_t kDestroyedLife = 5000;

// Gunships, mines and crossers: the kinds that are hit, ram, fire and are destroyed.
inline bool IsEnemy(int32_t k) {
  return k >= kind::kGunship && k <= kind::kCrosser;
}

inline bool IsDestroyed(const Z& z) {
  return z.life > kLifeLimit;
}
inline bool IsAlive(const Z& z) {
  return z.life < kLifeLimit;
}

}  // namespace sixshot

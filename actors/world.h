// The part of the game-wide state that the actor routines reach: the two lists,
// the ship's position and shield, score and lives, the sprites and sounds they
// use, the generator and the platform. The game's own state extends it.
#pragma once

#include <cstdint>

#include "actors/actor_list.h"
#include "actors/records.h"
#include "numbers/random.h"
#include "platform/platform.h"

namespace sixshot {

// Where the ship stands when a game starts, and how many frames its shield
// lasts then and after each life lost.
constexpr float kShipStartX = 304.0f;
constexpr float kShipStartY = 400.0f;
constexpr int32_t kShieldFrames = 180;

struct World {
  explicit World(Platform& p) : platform(p) {}

  Platform& platform;
  Random Rng;

  Image Sprites;
  Sound ExplodeSound;
  Sound ShootSound;
  Sound CollectSound;

  ActorList<S> Shots;
  ActorList<Z> Enemies;

  float PlayerX = 0.0f;
  float PlayerY = 0.0f;
  int32_t ShieldTimer = 0;
  int32_t Score = 0;
  int32_t Lives = 0;
};

}  // namespace sixshot

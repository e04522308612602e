// Each sprite drawn on its own 64x64 cell, top-left corner at the actor's position.
#pragma once

#include "tools/assetgen/canvas.h"

namespace assetgen {

constexpr int kCellSize = 64;
constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;

// Sprite frames that the game draws.
enum SpriteFrame {
  kShipFrame = 0,
  kShotFrame = 1,
  kBulletFrame = 2,
  kGunshipFrame = 3,
  kMineFrame = 4,
  kInterceptorFrame = 5,
  kPickupFrame = 6,
  kShieldFrame = 7,
  kFirstExplosionFrame = 8,  // the faint end of the smoke
  kLastExplosionFrame = 18,  // the first and brightest flash
};

Canvas MakeShip();
Canvas MakeShot();
Canvas MakeBullet();
Canvas MakeShield();
Canvas MakePickup();
Canvas MakeGunship();
Canvas MakeMine();
Canvas MakeInterceptor();
// frame runs from kFirstExplosionFrame to kLastExplosionFrame.
Canvas MakeExplosion(int frame);

}  // namespace assetgen

// Each sprite drawn on its own square cell, top-left corner at the actor's
// position. The layout is the game's own (actors/assets.h).
#pragma once

#include "actors/assets.h"
#include "assetgen/canvas.h"

namespace assetgen {

constexpr int kCellSize = sixshot::sprite::kCellSize;
constexpr int kSheetColumns = sixshot::sprite::kColumns;
constexpr int kSheetRows = sixshot::sprite::kRows;

// Sprite frames that the game draws.
constexpr int kShipFrame = sixshot::sprite::kShip;
constexpr int kShotFrame = sixshot::sprite::kPlayerShot;
constexpr int kBulletFrame = sixshot::sprite::kEnemyBullet;
constexpr int kGunshipFrame = sixshot::sprite::kGunship;
constexpr int kMineFrame = sixshot::sprite::kMine;
constexpr int kCrosserFrame = sixshot::sprite::kCrosser;
constexpr int kPickupFrame = sixshot::sprite::kPickup;
constexpr int kShieldFrame = sixshot::sprite::kShield;
constexpr int kFirstExplosionFrame = sixshot::sprite::kFirstParticle;  // the faint end of the smoke
constexpr int kLastExplosionFrame =
    sixshot::sprite::kLastParticle;  // the first and brightest flash

Canvas MakeShip();
Canvas MakeShot();
Canvas MakeBullet();
Canvas MakeShield();
Canvas MakePickup();
Canvas MakeGunship();
Canvas MakeMine();
Canvas MakeCrosser();
// frame runs from kFirstExplosionFrame to kLastExplosionFrame.
Canvas MakeExplosion(int frame);

}  // namespace assetgen

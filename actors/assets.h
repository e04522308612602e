// The files the game reads from its data folder and the layout of its two
// picture sheets. The game, the asset generator and the tests all read these:
// plain constants, no code, no includes, so that the generator can share them
// without depending on anything else of the game.
#pragma once

namespace sixshot {

// The screen the game draws on; the backdrop's cells are one screen wide.
namespace screen {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The columns an actor's top-left corner may reach, ends included. The
// overlay's side panels cover the rest, beside an enemy at either end.
constexpr int kFieldLeft = 108;
constexpr int kFieldRight = 500;
// The top row of the level line; the score and lives lines start at row 0.
constexpr int kLevelLineTop = 438;
}  // namespace screen

// The data folder, beside the program, and the file names within it.
namespace data {
constexpr char kFolder[] = "data";
constexpr char kBackdropFile[] = "gb.png";
constexpr char kSpritesFile[] = "gs.png";
constexpr char kExplodeSoundFile[] = "se.wav";
constexpr char kShootSoundFile[] = "ss.wav";
constexpr char kCollectSoundFile[] = "sc.wav";
constexpr char kMusicFile[] = "sbg.ogg";
// The ship with an alpha channel: the desktop program's window and menu icon.
constexpr char kIconFile[] = "icon.png";
}  // namespace data

// The backdrop sheet: three cells, each a screen wide and two screens high.
namespace backdrop {
constexpr int kCellWidth = screen::kWidth;
constexpr int kCellHeight = 2 * screen::kHeight;
constexpr int kFrames = 3;
constexpr int kBackground = 0;  // scrolls; its lower half repeats its upper half
constexpr int kOverlay = 1;     // the side panels over a game in progress
constexpr int kTitle = 2;       // the title screen
}  // namespace backdrop

// The sprite sheet: square cells, eight to a row, four rows. Each sprite is
// drawn with its cell's top-left corner at the actor's position. The frames of
// shots, enemies and pickups are the kinds of the actors drawn with them.
namespace sprite {
constexpr int kCellSize = 64;
constexpr int kColumns = 8;
constexpr int kRows = 4;
constexpr int kFrames = kColumns * kRows;

// The body drawn in the top-left corner of each cell, which is also what
// collides: the ship, its shots, enemy bullets, the three enemies, pickups.
constexpr int kShipWidth = 32;
constexpr int kShipHeight = 48;
constexpr int kShotWidth = 6;
constexpr int kShotHeight = 8;
constexpr int kBulletSize = 6;
constexpr int kEnemySize = 32;
constexpr int kPickupSize = 24;
// The ship's core, where bullets and rams strike: a square at this offset
// from the ship's position, reaching kCoreSize past it (both edges count).
constexpr int kCoreOffsetX = 12;
constexpr int kCoreOffsetY = 20;
constexpr int kCoreSize = 6;

constexpr int kShip = 0;
constexpr int kPlayerShot = 1;
constexpr int kEnemyBullet = 2;
constexpr int kGunship = 3;
constexpr int kMine = 4;
constexpr int kCrosser = 5;
constexpr int kPickup = 6;
constexpr int kShield = 7;
// An explosion particle shows one of these, from the last (the first and
// brightest flash) down to the first (the faint end of the smoke).
constexpr int kFirstParticle = 8;
constexpr int kLastParticle = 18;
}  // namespace sprite

}  // namespace sixshot

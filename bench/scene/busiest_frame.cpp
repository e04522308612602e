#include "bench/scene/busiest_frame.h"

#include <string>

namespace sixshot::bench {
namespace {

constexpr int kSprites = 2000;
constexpr int kStatusCopies = 25;
// The background scrolls half a pixel a frame through a cycle of 961 frames.
constexpr int kScrollCycle = 2 * screen::kHeight + 1;
constexpr int kParticleFrames = sprite::kLastParticle - sprite::kFirstParticle + 1;
constexpr int kFieldColumns = screen::kFieldRight - screen::kFieldLeft;

// The sprites a busy frame holds: mostly bullets and explosion particles, then
// shots, pickups, enemies and the ship with its shield.
int SpriteFrame(int i) {
  const int pick = i % 20;
  if (pick < 10) return sprite::kEnemyBullet;
  if (pick < 15) return sprite::kFirstParticle + i % kParticleFrames;
  if (pick < 18) return sprite::kPlayerShot;
  if (pick == 18) return sprite::kPickup;
  return sprite::kGunship + i % 3;  // the three enemies
}

}  // namespace

void DrawBusiestFrame(Platform& p, const BusyScene& scene, int frame, int parts) {
  const float scroll = float(frame % kScrollCycle) * 0.5f;
  if (parts & kBackground) {
    p.DrawImageFrame(scene.backdrop, 0.0f, scroll - float(screen::kHeight), backdrop::kBackground);
  }
  for (int i = 0; i < ((parts & kSpriteLayer) ? kSprites : 0); ++i) {
    // Spread over the play field at fractional positions, moving each frame.
    const float x =
        float(screen::kFieldLeft + (i * 37 + frame * 3) % kFieldColumns) + 0.25f * float(i % 4);
    const float y = -32.0f + float((i * 53 + frame * 2) % 512) + 0.5f * float(i % 2);
    p.DrawImageFrame(scene.sprites, x, y, SpriteFrame(i));
  }
  if (parts & kOverlayAndTitle) {
    p.DrawImageFrame(scene.backdrop, 0.0f, 0.0f, backdrop::kOverlay);
    p.DrawImageFrame(scene.backdrop, 0.0f, 0.0f, backdrop::kTitle);
  }
  if (!(parts & kTexts)) return;
  const std::string score = "SCORE: " + std::to_string(123456 + frame);
  p.SetDrawScale(1.0f, 3.0f);
  p.SetDrawColour(0, 0, 0);
  for (int copy = 0; copy < kStatusCopies; ++copy) {
    const float i = float(copy / 5), j = float(copy % 5);
    p.DrawTextAt(score, 143.0f + i, j);
    p.DrawTextAt("LIVES: 3", 428.0f + i, j);
    p.DrawTextAt("LEVEL: 12", 143.0f + i, 438.0f + j);
  }
  p.SetDrawColour(255, 255, 255);
  p.DrawTextAt(score, 145.0f, 2.0f);
  p.DrawTextAt("LIVES: 3", 430.0f, 2.0f);
  p.DrawTextAt("LEVEL: 12", 145.0f, 440.0f);
  p.SetDrawScale(1.0f, 1.0f);
}

}  // namespace sixshot::bench

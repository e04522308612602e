#include "actors/assets.h"
#include "actors/motion.h"
#include "game/steps.h"

namespace sixshot {
namespace {

constexpr float kShipStep = 4.0f;
// Every reachable position is a multiple of 4, so the bounds are met exactly.
constexpr float kShipLeft = 140.0f;
constexpr float kShipRight = 468.0f;
constexpr float kShipTop = 0.0f;
constexpr float kShipBottom = 448.0f;
constexpr float kShieldOffset = 8.0f;
constexpr int32_t kFirePeriod = 16;
constexpr int kVolleyRows = 3;
constexpr int32_t kRowSpacing = 16;
constexpr float kLeftGun = -3.0f;
constexpr float kRightGun = 29.0f;
constexpr float kShotSpeed = 20.0f;

// The sound plays before any shot of the volley exists.
void FireVolley(Game& g) {
  g.platform.StartSound(g.ShootSound, Channel{});
  const float left_x = g.PlayerX + kLeftGun;
  const float right_x = g.PlayerX + kRightGun;
  for (int row = 0; row < kVolleyRows; ++row) {
    const float row_y = g.PlayerY - static_cast<float>(kRowSpacing * row);
    NewShot(g, static_cast<int32_t>(left_x), static_cast<int32_t>(row_y), 0, kShotSpeed,
            kind::kPlayerShot);
    NewShot(g, static_cast<int32_t>(right_x), static_cast<int32_t>(row_y), 0, kShotSpeed,
            kind::kPlayerShot);
  }
}

}  // namespace

void UpdatePlayer(Game& g) {
  Platform& p = g.platform;
  // Keys are asked in this order; right beats left and down beats up.
  float dx = 0.0f;
  float dy = 0.0f;
  if (p.KeyHeld(keys::kLeft)) dx = -kShipStep;
  if (p.KeyHeld(keys::kRight)) dx = kShipStep;
  if (p.KeyHeld(keys::kUp)) dy = -kShipStep;
  if (p.KeyHeld(keys::kDown)) dy = kShipStep;
  g.PlayerX = g.PlayerX + dx;
  g.PlayerY = g.PlayerY + dy;

  if (!(g.PlayerX >= kShipLeft)) g.PlayerX = kShipLeft;
  if (!(g.PlayerX <= kShipRight)) g.PlayerX = kShipRight;
  if (!(g.PlayerY >= kShipTop)) g.PlayerY = kShipTop;
  if (!(g.PlayerY <= kShipBottom)) g.PlayerY = kShipBottom;

  p.DrawImageFrame(g.Sprites, g.PlayerX, g.PlayerY, sprite::kShip);
  if (g.ShieldTimer > 0) {
    p.DrawImageFrame(g.Sprites, g.PlayerX - kShieldOffset, g.PlayerY - kShieldOffset,
                     sprite::kShield);
  }

  // A volley on the first held frame, then every 16th; releasing for one frame
  // rearms at once.
  if (p.KeyHeld(keys::kSpace)) {
    g.FireCounter += 1;
    if (g.FireCounter == 1) FireVolley(g);
    if (g.FireCounter > kFirePeriod - 1) g.FireCounter = 0;
  } else {
    g.FireCounter = 0;
  }
}

}  // namespace sixshot

/*
 * Creates actors by appending a record, zeroed by the list, to World's Shots or Enemies and
 * filling every field from the arguments. It also advances an actor one step along its heading
 * each frame. Step subtracts cosine times speed from y and sine times speed from x, so angle 0
 * moves up and 90 left.
 */
#include "actors/motion.h"

#include "numbers/trig.h"

namespace sixshot {
namespace {

void Step(float& x, float& y, float speed, int32_t angle) {
  // y is updated before x is computed, each in double and stored back as float. This order and
  // rounding fix the exact positions.
  const double dy = CosDegrees(angle) * static_cast<double>(speed);
  y = static_cast<float>(static_cast<double>(y) - dy);
  const double dx = SinDegrees(angle) * static_cast<double>(speed);
  x = static_cast<float>(static_cast<double>(x) - dx);
}

}  // namespace

void NewShot(World& w, int32_t x, int32_t y, int32_t angle, float speed, int32_t kind) {
  S& s = w.Shots.Append();
  s.x = static_cast<float>(x);
  s.y = static_cast<float>(y);
  s.speed = speed;
  s.angle = angle;
  s.kind = kind;
}

void NewEnemy(World& w, int32_t x, int32_t y, float speed, int32_t angle, int32_t kind,
              int32_t life, int32_t timer) {
  Z& z = w.Enemies.Append();
  z.x = static_cast<float>(x);
  z.y = static_cast<float>(y);
  z.speed = speed;
  z.angle = angle;
  z.kind = kind;
  z.life = life;
  z.timer = timer;
}

void MoveActor(S& shot) {
  Step(shot.x, shot.y, shot.speed, shot.angle);
}
void MoveActor(Z& actor) {
  Step(actor.x, actor.y, actor.speed, actor.angle);
}

}  // namespace sixshot

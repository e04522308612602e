#include "actors/actor_updates.h"
#include "actors/motion.h"

namespace sixshot {

// Every shot is moved before it is drawn, and drawn once more at the position
// where it leaves the field before it is dropped.
void UpdateShots(World& w) {
  w.Shots.ForEach([&](S& s) {
    MoveActor(s);
    w.platform.DrawImageFrame(w.Sprites, s.x, s.y, s.kind);
    if (OutsideField(s.x, s.y)) w.Shots.Remove(s);
  });
}

}  // namespace sixshot

#include "actors/actor_updates.h"
#include "actors/assets.h"
#include "game/steps.h"

namespace sixshot {
namespace {

constexpr float kScrollStep = 0.5f;
constexpr float kScrollWrap = static_cast<float>(screen::kHeight);

void StartGame(Game& g) {
  g.Playing = 1;
  g.PlayerX = kShipStartX;
  g.PlayerY = kShipStartY;
  g.ShieldTimer = kShieldFrames;
  g.Score = 0;
  g.Lives = g.start.lives;
  g.Ticks = g.start.ticks;
}

void PlayingFrame(Game& g) {
  g.Ticks = WrapAdd(g.Ticks, 1);
  g.Score = WrapAdd(g.Score, 1);
  g.ShieldTimer = WrapAdd(g.ShieldTimer, -1);
  UpdatePlayer(g);
  SpawnEnemies(g);
  // The collision pass sees the actors where the last frame left them and the
  // ship where it has just moved.
  CheckCollisions(g);
  UpdateEnemies(g);
  UpdateShots(g);
  g.platform.DrawImageFrame(g.Backdrop, 0.0f, 0.0f, backdrop::kOverlay);
  if (g.Lives < 1) g.Playing = 0;  // the actors stay until the next title frame
}

void TitleFrame(Game& g) {
  if (g.platform.KeyHitCount(keys::kEnter) != 0) StartGame(g);
  g.platform.DrawImageFrame(g.Backdrop, 0.0f, 0.0f, backdrop::kTitle);
  g.Enemies.Clear();
  g.Shots.Clear();
}

}  // namespace

bool StepFrame(Game& g) {
  // The background moves down half a pixel a frame and jumps back 480 rows
  // after reaching 480.0: a cycle of 961 frames.
  g.ScrollY = g.ScrollY + kScrollStep;
  if (!(g.ScrollY <= kScrollWrap)) g.ScrollY = 0.0f;
  g.platform.DrawImageFrame(g.Backdrop, 0.0f, g.ScrollY - kScrollWrap, backdrop::kBackground);

  if (g.Playing == 1) {
    PlayingFrame(g);
  } else {
    TitleFrame(g);
  }
  DrawStatus(g);
  g.platform.PresentFrame();
  if (g.platform.KeyHitCount(keys::kEscape) != 0) {
    g.platform.EndProgram();
    return false;
  }
  return true;
}

}  // namespace sixshot

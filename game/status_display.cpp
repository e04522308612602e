#include <string>

#include "actors/assets.h"
#include "game/steps.h"

namespace sixshot {
namespace {

constexpr float kTextScaleY = 3.0f;
constexpr int kOutline = 2;  // black margin on every side of each glyph
constexpr int kScoreX = 143;
constexpr int kLivesX = 428;
constexpr int kTopY = 0;
constexpr int kLevelY = screen::kLevelLineTop;

}  // namespace

// Each text is drawn 25 times in black at offsets 0..4 on both axes, then once
// in white at the centre: all black copies come first so no outline covers the
// white of another text.
void DrawStatus(Game& g) {
  Platform& p = g.platform;
  const std::string score = "SCORE: " + std::to_string(g.Score);
  const std::string lives = "LIVES: " + std::to_string(g.Lives);
  const std::string level = "LEVEL: " + std::to_string(Level(g));

  p.SetDrawScale(1.0f, kTextScaleY);
  p.SetDrawColour(0, 0, 0);
  for (int i = 0; i <= 2 * kOutline; ++i) {
    for (int j = 0; j <= 2 * kOutline; ++j) {
      p.DrawTextAt(score, static_cast<float>(kScoreX + i), static_cast<float>(kTopY + j));
      p.DrawTextAt(lives, static_cast<float>(kLivesX + i), static_cast<float>(kTopY + j));
      p.DrawTextAt(level, static_cast<float>(kScoreX + i), static_cast<float>(kLevelY + j));
    }
  }
  p.SetDrawColour(255, 255, 255);
  p.DrawTextAt(score, static_cast<float>(kScoreX + kOutline), static_cast<float>(kTopY + kOutline));
  p.DrawTextAt(lives, static_cast<float>(kLivesX + kOutline), static_cast<float>(kTopY + kOutline));
  p.DrawTextAt(level, static_cast<float>(kScoreX + kOutline),
               static_cast<float>(kLevelY + kOutline));
  // Everything else is drawn at white and 1x1 and relies on this.
  p.SetDrawScale(1.0f, 1.0f);
}

}  // namespace sixshot

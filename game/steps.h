// The steps of one frame, each working on the game-wide state.
#pragma once

#include "game/state.h"

namespace sixshot {

// Steers, bounds, draws the ship and its shield, fires volleys.
void UpdatePlayer(Game& g);
// May append one enemy, with a chance that depends on the level.
void SpawnEnemies(Game& g);
// Score, lives and level in outlined text; leaves colour white and scale 1x1.
void DrawStatus(Game& g);

// One pass of the frame loop. Returns false once Escape has ended the program.
bool StepFrame(Game& g);

// Start-up before the frame loop, in the order game/main_routine.h runs it:
// the window and the display prompt, shown once ...
void ShowDisplayPrompt(Game& g);
// ... its answer polled once: N and Y asked once each; false while neither was
// pressed. Full screen is opened here when Y was (AnswerDisplayPrompt) ...
bool PollDisplayAnswer(Game& g);
// ... or the answer given, when no one is there to press a key ...
void AnswerDisplayPrompt(Game& g, bool full_screen);
// ... then the images, sounds and music on the display the game keeps.
void LoadAssets(Game& g);

}  // namespace sixshot

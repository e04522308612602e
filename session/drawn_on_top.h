// What the session draws over the game's picture, outside the game (through
// ProgramPlatform::SetOverlay, after the game's own picture, so that no trace
// or picture of the game holds it): the ship's hit area, the keys held, the
// pause screen and the pad's answers beside the display prompt.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state.h"
#include "platform/program_platform.h"

namespace sixshot::session {

// The ship's core, where bullets and rams strike, while a game is played.
std::vector<OverlayItem> HitArea(const Game& game);
// The six controls (left, right, up, down, fire, start) in the corner of the
// right panel, each held one filled: `held` is a frame's held keys.
std::vector<OverlayItem> KeysHeld(uint8_t held);
// PAUSED, and how to go on, open the options or quit.
std::vector<OverlayItem> PauseScreen();
// Under the title: the key and the pad button of the options screen, and of
// the table of best runs when the window has one.
std::vector<OverlayItem> TitleKeys(bool with_runs);
// Whether a tap on the title is on the table of best runs' line.
bool TitleRunsTapped(const PicturePoint& tap);
// Beside the display prompt, while a pad is connected.
std::vector<OverlayItem> PadAnswers();

// What a tap on the pause screen chose.
enum class PauseTap { kNothing, kGoOn, kOptions };
PauseTap PauseTapAt(const PicturePoint& tap);

}  // namespace sixshot::session

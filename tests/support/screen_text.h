// Reading text back from a screenshot: each 8-pixel cell is matched against
// the built-in font, white where the glyph is set and not white elsewhere.
#pragma once

#include <string>

#include "tests/support/x_session.h"

namespace sixshot::testing {

// Up to cells characters from (x, y), each glyph row scale_y pixels high; a cell
// that matches no glyph reads '?'. Trailing spaces are dropped.
std::string ReadText(const Screenshot& shot, int x, int y, int scale_y, int cells);

// The game's status line, drawn three times as high as the font: SCORE top
// left, LIVES top right, LEVEL bottom left. ShowsStatus matches the score as
// a regular expression and the others as they stand; StatusOf reads all three
// for a failure's message.
bool ShowsStatus(const Screenshot& shot, const std::string& score_pattern, const std::string& lives,
                 const std::string& level);
std::string StatusOf(const Screenshot& shot);

}  // namespace sixshot::testing

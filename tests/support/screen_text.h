// Reading text back from a screenshot: each 8-pixel cell is matched against
// the built-in font, white where the glyph is set and not white elsewhere.
#pragma once

#include <string>

#include "tests/support/x_session.h"

namespace sixshot::testing {

// Up to cells characters from (x, y), each glyph row scale_y pixels high; a cell
// that matches no glyph reads '?'. Trailing spaces are dropped.
std::string ReadText(const Screenshot& shot, int x, int y, int scale_y, int cells);

}  // namespace sixshot::testing

// Bytes from a file (or a request) as a message shows them: printable ASCII as
// it is, a backslash doubled, every other byte as \xHH. So no recording can
// move the cursor, clear a line or colour the terminal a message is printed
// on, nor end the line early: every message that quotes a file's bytes, in
// the program, the simulator, the page and the board, goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sixshot::replay {

// "a\x1b[2K" for the bytes 'a', ESC, '[', '2', 'K'.
std::string Escaped(std::string_view bytes);
// The same between single quotes: 'a\x1b[2K'; past kQuotedBytes bytes, the
// first of them and "..." after the quote.
std::string Quoted(std::string_view bytes);

constexpr std::size_t kQuotedBytes = 40;

}  // namespace sixshot::replay

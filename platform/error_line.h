// The program's lines on standard error (and the page's on its console and
// screen), every one in the same form: "sixshot: " and what went wrong.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sixshot {

inline constexpr std::string_view kErrorLinePrefix = "sixshot: ";

// The line, without its line end.
inline std::string ErrorLine(std::string_view what) {
  std::string line(kErrorLinePrefix);
  line += what;
  return line;
}

// Writes the line and its line end on standard error.
inline void PrintErrorLine(std::string_view what) {
  std::fprintf(stderr, "%s\n", ErrorLine(what).c_str());
}

}  // namespace sixshot

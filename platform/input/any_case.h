// Names of keys and buttons compared as SDL compares them: ASCII letters in
// any case.
#pragma once

#include <algorithm>
#include <string_view>

namespace sixshot::input {

inline bool SameInAnyCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace sixshot::input

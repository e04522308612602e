// Pieces of names for the cases of parameterised tests, so that a failure in
// CTest's output says which case it was (gtest allows letters, digits and _).
#pragma once

#include <cstdint>
#include <string>

namespace sixshot::testkit {

// A number as a name allows it: "Minus" before a negative one.
inline std::string NumberName(int64_t n) {
  return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

}  // namespace sixshot::testkit

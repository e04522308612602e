// Pieces of names for the cases of parameterised tests, so that a failure in
// CTest's output says which case it was (gtest allows letters, digits and _).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace sixshot::testkit {

// A number as a name allows it: "Minus" before a negative one.
inline std::string NumberName(int64_t n) {
  return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

// A case with a name prints as its name, in gtest's messages and in the names
// PrintToStringParamName gives. A test file says `using testkit::PrintTo;` in
// the namespace of its cases, where gtest looks for it.
template <typename Case>
requires requires(const Case& c, std::ostream& out) {
  out << c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace sixshot::testkit

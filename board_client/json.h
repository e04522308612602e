// The little JSON the world board's API speaks: a reader of whole answers
// (bounded in depth, every fault one line) and the writing of a string.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sixshot::board_client {

struct Json {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;                                   // a string's
  std::vector<Json> items;                            // an array's
  std::vector<std::pair<std::string, Json>> members;  // an object's, in order

  // An object's member of that name (the first), or null.
  const Json* Find(std::string_view name) const;
  bool Is(Kind k) const { return kind == k; }
};

// Reads one JSON value and nothing but blanks after it. False, with the
// fault and its offset in `error`, for anything else, and for nesting deeper
// than kDeepest.
inline constexpr int kDeepest = 16;
bool ReadJson(std::string_view text, Json& value, std::string& error);

// The text as a JSON string, quotes included: quotes, backslashes and
// control characters escaped, the rest (UTF-8) as it is.
std::string JsonString(std::string_view text);

}  // namespace sixshot::board_client

// Players' names: 1 to 20 characters of letters (any script's, with their
// marks), digits, spaces, '-' and '_', no space at either end and none
// doubled. A name is normalised (Unicode NFC) as it is taken, and two names
// that differ only in case or in compatibility forms ("ANN", "ann", "ａｎｎ")
// are one name, held by one key.
#pragma once

#include <string>
#include <string_view>

namespace sixshot::board {

constexpr int kMaxNameCharacters = 20;

struct Name {
  bool ok = false;
  std::string text;  // the normalised name, UTF-8
  std::string fold;  // the same, case-folded for comparing (NFKC_Casefold)
  std::string why;   // for a refused name: what is wrong, without echoing it
};

Name CheckName(std::string_view utf8);

}  // namespace sixshot::board

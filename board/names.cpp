/*
 * Checks a player's name and produces two forms of it: the NFC text that is stored and shown, and
 * its NFKC_Casefold form that identifies it. The input is bounded and validated as UTF-8,
 * normalised by ICU, then walked code point by code point to enforce which characters may stand
 * where. Each refusal returns ok false with a message that does not repeat the input.
 */
#include "board/names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace sixshot::board {
namespace {

// U8_NEXT sets c negative for any ill-formed sequence; a size that does not fit int32_t is refused
// first, since ICU indexes with int32_t.
bool IsValidUtf8(std::string_view text) {
  int32_t i = 0;
  const auto length = static_cast<int32_t>(text.size());
  if (static_cast<std::size_t>(length) != text.size()) return false;
  while (i < length) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
    if (c < 0) return false;
  }
  return true;
}

bool IsLetterOrMark(UChar32 c) {
  const int32_t mask = U_GET_GC_MASK(c);
  return (mask & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

}  // namespace

Name CheckName(std::string_view utf8) {
  Name name;
  if (utf8.empty()) {
    name.why = "a name needs at least one character";
    return name;
  }
  // A byte bound checked before any decoding: 256 bytes, room for 64 code points of up to 4 bytes
  // each, so a long input is refused without being normalised.
  if (utf8.size() > 4 * 64 || !IsValidUtf8(utf8)) {
    name.why =
        utf8.size() > 4 * 64 ? "a name has at most 20 characters" : "a name must be UTF-8 text";
    return name;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status)) {
    name.why = "names cannot be checked: the Unicode tables are missing";
    return name;
  }
  const icu::UnicodeString given = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  const icu::UnicodeString normal = nfc->normalize(given, status);
  if (U_FAILURE(status)) {
    name.why = "a name must be Unicode text";
    return name;
  }
  int characters = 0;
  UChar32 previous = 0;
  // Characters are counted as code points after NFC, so "e" followed by a combining acute composes
  // to one character; a mark left uncomposed counts as one more.
  for (int32_t i = 0; i < normal.length(); i = normal.moveIndex32(i, 1)) {
    const UChar32 c = normal.char32At(i);
    ++characters;
    const bool mark = (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
    if (c == ' ') {
      if (characters == 1 || previous == ' ') {
        name.why = characters == 1 ? "a name may not begin with a space"
                                   : "a name may not hold two spaces in a row";
        return name;
      }
    } else if (mark) {
      // previous starts at 0, so a leading mark is refused, as is a mark after a space, digit, '-'
      // or '_'; a mark after a mark is allowed.
      if (!IsLetterOrMark(previous)) {
        name.why = "a mark must follow a letter";
        return name;
      }
    } else if (!(u_isalpha(c) && IsLetterOrMark(c)) && u_charType(c) != U_DECIMAL_DIGIT_NUMBER &&
               c != '-' && c != '_') {
      name.why = "a name holds only letters, digits, spaces, '-' and '_'";
      return name;
    }
    previous = c;
  }
  if (previous == ' ') {
    name.why = "a name may not end with a space";
    return name;
  }
  if (characters > kMaxNameCharacters) {
    name.why = "a name has at most 20 characters";
    return name;
  }
  const icu::UnicodeString folded = fold->normalize(normal, status);
  if (U_FAILURE(status)) {
    name.why = "a name must be Unicode text";
    return name;
  }
  normal.toUTF8String(name.text);
  folded.toUTF8String(name.fold);
  name.ok = true;
  return name;
}

}  // namespace sixshot::board

/*
 * Parses JSON text into a Json tree by recursive descent and writes strings back as JSON. A Reader
 * walks a string_view with one byte offset. Value looks at the next byte and passes to Object,
 * Array, String or Number, which move the offset on and call Value again for what they hold, with
 * the nesting depth handed down. Every step returns false on a fault, and only the first fault's
 * message, with its byte offset, is kept. ReadJson runs one Value and then End.
 */
#include "board_client/json.h"

#include <charconv>
#include <cstdint>

namespace sixshot::board_client {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // `out` must be default-built: "null" and "false" only leave its defaults (kNull, false) in
  // place, and every caller passes a fresh Json. Depth counts open containers; ReadJson starts at
  // 0, so up to kDeepest (16) nested arrays or objects are read and the 17th fails here.
  bool Value(Json& out, int depth) {
    Blanks();
    if (at_ >= text_.size()) return Fail("the text ends where a value should be");
    const char c = text_[at_];
    if (c == '{' || c == '[') {
      if (depth >= kDeepest) return Fail("nested deeper than " + std::to_string(kDeepest));
      return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
    }
    if (c == '"') {
      out.kind = Json::Kind::kString;
      return String(out.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    // Word does not look at what follows, so "trueX" passes here and fails later at the X, as more
    // after the value or a missing ','.
    if (Word("true")) {
      out.kind = Json::Kind::kBool;
      out.boolean = true;
      return true;
    }
    if (Word("false")) {
      out.kind = Json::Kind::kBool;
      return true;
    }
    if (Word("null")) return true;
    return Fail("unexpected character");
  }

  bool End() {
    Blanks();
    // Fail returns false, so this reads as: at the end, or the fault recorded.
    return at_ == text_.size() || Fail("more after the value");
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps only the first message: a bad digit in the low half of a surrogate pair reports the
  // digit, and the later "lone surrogate" call is dropped.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(at_);
    return false;
  }

  void Blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool Object(Json& out, int depth) {
    out.kind = Json::Kind::kObject;
    ++at_;
    // "{ }" closes at once; a trailing comma, as in {"a":1,}, fails at the '}' because a member's
    // name is expected there.
    if (Take('}')) return true;
    do {
      Blanks();
      std::string name;
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("a member's name should be here");
      if (!String(name)) return false;
      if (!Take(':')) return Fail("':' should follow a member's name");
      // Duplicate names are all kept in order, and Find returns the first. The member is added
      // before its value is read, so a failed parse can leave a half-filled member.
      out.members.emplace_back(std::move(name), Json{});
      if (!Value(out.members.back().second, depth)) return false;
    } while (Take(','));
    return Take('}') || Fail("',' or '}' should be here");
  }

  bool Array(Json& out, int depth) {
    out.kind = Json::Kind::kArray;
    ++at_;
    // "[1,]" fails at the ']' with "unexpected character" from Value, as a value is expected after
    // the comma.
    if (Take(']')) return true;
    do {
      out.items.emplace_back();
      if (!Value(out.items.back(), depth)) return false;
    } while (Take(','));
    return Take(']') || Fail("',' or ']' should be here");
  }

  // Checks the JSON number grammar by hand, then lets from_chars convert exactly the span checked.
  // A leading 0 ends the integer part, so "01" reads as 0 and the 1 fails afterwards; "-" alone
  // and "1." fail for missing digits.
  bool Number(Json& out) {
    const size_t start = at_;
    if (text_[at_] == '-') ++at_;
    const auto digits = [&] {
      const size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return Fail("a number's digits should be here");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return Fail("a number's fraction should be here");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return Fail("a number's exponent should be here");
    }
    out.kind = Json::Kind::kNumber;
    const auto [end, fault] = std::from_chars(text_.data() + start, text_.data() + at_, out.number);
    // from_chars reports result_out_of_range for a value such as 1e999 that a double cannot hold.
    if (fault != std::errc() || end != text_.data() + at_) return Fail("a number out of range");
    return true;
  }

  // Consumes exactly four digits of either case, the first one highest: "00e9" gives 0xE9.
  bool Hex4(uint32_t& value) {
    if (at_ + 4 > text_.size()) return Fail("a \\u escape is cut short");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= uint32_t(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= uint32_t(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= uint32_t(c - 'A' + 10);
      } else {
        return Fail("a \\u escape holds a character that is not hexadecimal");
      }
    }
    return true;
  }

  // Encodes by size: 0xE9 is below 0x800, so it takes two bytes, 0xC0|3 and 0x80|0x29, that is C3
  // A9. Codes come only from Escape, so they are at most 0x10FFFF.
  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out.push_back(char(code));
    } else if (code < 0x800) {
      out.push_back(char(0xC0 | (code >> 6)));
      out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(char(0xE0 | (code >> 12)));
      out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(char(0x80 | (code & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (code >> 18)));
      out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(char(0x80 | (code & 0x3F)));
    }
  }

  bool Escape(std::string& out) {
    if (at_ >= text_.size()) return Fail("the text ends inside a string");
    const char c = text_[at_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out.push_back(c);
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u':
        break;
      default:
        return Fail("an unknown escape in a string");
    }
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
        return Fail("a lone surrogate in a string");
      }
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return Fail("a lone surrogate in a string");
    }
    AppendUtf8(out, code);
    return true;
  }

  // Called with at_ on the opening quote. Raw bytes below 0x20 are refused, as JSON requires; all
  // others, UTF-8 included, are copied as they are.
  bool String(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out.push_back(c);
      } else if (!Escape(out)) {
        return false;
      }
    }
    return Fail("the text ends inside a string");
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

// Linear scan in member order, so with repeated names the first wins; on a value that is not an
// object `members` is empty and the answer is null.
const Json* Json::Find(std::string_view name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool ReadJson(std::string_view text, Json& value, std::string& error) {
  Reader reader(text);
  // Reset first; after a fault `value` may still hold the part read before it.
  value = Json{};
  if (reader.Value(value, 0) && reader.End()) return true;
  error = reader.error();
  return false;
}

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace sixshot::board_client

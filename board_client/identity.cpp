/*
 * Reads and writes the player's name-and-key file: `name = ...` and `key = ...` lines with blank
 * and `#` lines between them, at most 4096 bytes. ReadIdentity loads the file and hands its text
 * to ReadIdentityText, which checks each value with NameFault or KeyIsGood. IdentityText writes
 * the same form back. TakeIdentity joins them: it reads what is kept and applies a name given by
 * the player. It makes a key with NewKey only when there was no file, and writes through
 * WritePrivateFile only when something changed.
 */
#include "board_client/identity.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "board_client/private_file.h"

namespace sixshot::board_client {
namespace {

// Bounds the file's text; ReadIdentity stops reading a little past it, so a longer file is never
// loaded whole and ReadIdentityText still reports its length.
constexpr size_t kMostBytes = 4096;
constexpr size_t kKeyBytes = 32;  // 64 hexadecimal digits

std::string_view Trim(std::string_view text) {
  // '\r' counts as blank so that files with Windows line ends read the same; '\n' never reaches
  // here, because lines are split on it first.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool KeyIsGood(std::string_view key) {
  if (key.size() < 16 || key.size() > 128) return false;
  for (const char c : key) {
    // Printable ASCII only: space, control bytes and every byte from 0x7F up (UTF-8 included) are
    // refused, so a key has no blanks for Trim to cut.
    if (c <= ' ' || c >= 0x7F) return false;
  }
  return true;
}

// Each random byte becomes two lowercase hex digits, high half first: 0xA7 gives "a7", so 32 bytes
// give 64 characters. On failure `key` is left as it was and `error` holds SecureRandom's line.
bool NewKey(std::string& key, std::string& error) {
  uint8_t bytes[kKeyBytes];
  if (!SecureRandom(bytes, kKeyBytes, error)) return false;
  static constexpr char kHex[] = "0123456789abcdef";
  key.clear();
  for (const uint8_t b : bytes) {
    key.push_back(kHex[b >> 4]);
    key.push_back(kHex[b & 15]);
  }
  return true;
}

}  // namespace

std::string NameFault(std::string_view name) {
  if (name.empty()) return "a name cannot be empty";
  if (name.size() > 80) return "a name has at most 20 letters";
  if (name.front() == ' ' || name.back() == ' ')
    return "a name neither begins nor ends with a space";
  for (const char c : name) {
    // The cast matters: as a signed char, a UTF-8 byte would be negative and taken for a control
    // character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return "a name holds no control characters";
    }
  }
  return {};
}

bool ReadIdentityText(std::string_view text, const std::string& path, Identity& identity,
                      std::string& error) {
  // Cleared first so that nothing of an earlier identity survives; on failure it may hold the
  // lines read before the fault.
  identity = {};
  if (text.size() > kMostBytes) {
    error = path + ": longer than " + std::to_string(kMostBytes) + " bytes";
    return false;
  }
  int number = 0;
  while (!text.empty()) {
    // The last line may lack '\n': find gives npos, min takes the rest, and the prefix removal
    // empties the text. Example: "name = Ada\r\n" gives line "name = Ada", name "name", value
    // "Ada".
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank and '#' lines are skipped, so a fault names the file's own line.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::string at = path + ":" + std::to_string(number) + ": ";
    // Only the first '=' splits, so a value may itself hold '='. A repeated name or key line is
    // accepted and the later one wins.
    const size_t equals = line.find('=');
    const std::string_view name = Trim(line.substr(0, std::min(equals, line.size())));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
    if (equals != std::string_view::npos && name == "name") {
      const std::string fault = NameFault(value);
      if (!fault.empty()) {
        error = at + fault;
        return false;
      }
      identity.name = value;
    } else if (equals != std::string_view::npos && name == "key") {
      if (!KeyIsGood(value)) {
        // The key itself is never shown.
        error = at + "the key is not 16 to 128 printable characters";
        return false;
      }
      identity.key = value;
    } else {
      error = at + "not a \"name = ...\" or \"key = ...\" line";
      return false;
    }
  }
  // Both are needed; when both are missing, the fault names the name.
  if (identity.name.empty() || identity.key.empty()) {
    error = path + ": " + (identity.name.empty() ? "no name" : "no key");
    return false;
  }
  return true;
}

// Its three '#' lines are skipped by ReadIdentityText, so the text reads back as the same
// identity.
std::string IdentityText(const Identity& identity) {
  return "# Your name on the world board and the key that holds it: keep this file to\n"
         "# yourself (whoever has the key can send runs under your name), and copy it to\n"
         "# another computer's data folder to play there under the same name.\n"
         "name = " +
         identity.name + "\nkey = " + identity.key + "\n";
}

bool ReadIdentity(const std::string& path, Identity& identity, std::string& error) {
  error.clear();
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as none yet: false with `error` empty, which TakeIdentity
  // tells apart from a bad file.
  if (!in) return false;  // none yet
  std::string text;
  char buffer[1024];
  // Stops once the text is past kMostBytes, so at most 4096 + 1024 bytes are held.
  while (in && text.size() <= kMostBytes) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, size_t(in.gcount()));
  }
  // The end of the file sets failbit too, so only badbit marks a read that broke.
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  return ReadIdentityText(text, path, identity, error);
}

bool TakeIdentity(const std::string& path, const std::string& name, Identity& identity,
                  std::string& error) {
  const bool kept = ReadIdentity(path, identity, error);
  if (!kept && !error.empty()) return false;
  if (name.empty()) {
    if (kept) return true;
    error = "no name on the world board yet: give one with --name NAME (kept for later runs)";
    return false;
  }
  const std::string fault = NameFault(name);
  if (!fault.empty()) {
    error = "--name: " + fault;
    return false;
  }
  // Same name as kept: nothing to write. A different name keeps the file's key, so the identity
  // moves to the new name; with no file a new key is made first.
  if (kept && identity.name == name) return true;
  identity.name = name;
  if (!kept && !NewKey(identity.key, error)) return false;
  return WritePrivateFile(path, IdentityText(identity), error);
}

}  // namespace sixshot::board_client

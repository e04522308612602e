/*
 * Checks a board address step by step: length, characters, scheme, query or fragment, user
 * details, port, then host. The first fault found is returned as a phrase meant to follow the
 * quoted address. TidyBoardAddress only strips trailing slashes, so callers check first and tidy
 * after.
 */
#include "settings/board_address.h"

#include <charconv>

#include "settings/setting_table.h"

namespace sixshot::settings {
namespace {

constexpr size_t kLongest = 512;

}  // namespace

std::string BoardAddressFault(std::string_view address) {
  if (address.empty()) return {};
  if (address.size() > kLongest) {
    return "longer than " + std::to_string(kLongest) + " characters";
  }
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // Spaces, control characters and every non-ASCII byte are refused here, so the later steps see
    // only printable ASCII.
    if (byte <= 0x20 || byte >= 0x7F) return "holds a blank or a character outside ASCII";
  }
  const size_t colon = address.find("://");
  const std::string_view scheme = address.substr(0, colon);
  if (colon == std::string_view::npos ||
      !(SameLetters(scheme, "http") || SameLetters(scheme, "https"))) {
    return "is not an http:// or https:// address";
  }
  if (address.find_first_of("?#") != std::string_view::npos) {
    return "holds a query or a fragment ('?' or '#')";
  }
  std::string_view host = address.substr(colon + 3);
  // The host runs up to the first '/' after the scheme; with no '/', find gives npos and substr
  // keeps the rest.
  host = host.substr(0, host.find('/'));
  if (host.find('@') != std::string_view::npos) {
    return "holds a user name or password (before '@')";
  }
  // The port: after the last ':' unless that is inside an IPv6 address's brackets.
  const size_t port_colon = host.rfind(':');
  // Example: in "[::1]:8080" no ']' follows the last ':', so 8080 is the port; in "[::1]" the ']'
  // after the last ':' keeps it inside the address.
  if (port_colon != std::string_view::npos &&
      host.find(']', port_colon) == std::string_view::npos) {
    const std::string_view port = host.substr(port_colon + 1);
    host = host.substr(0, port_colon);
    int number = 0;
    const auto [end, fault] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || fault != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535) {
      return "has a port that is not a number from 1 to 65535";
    }
  }
  // "[]" is brackets with nothing inside, so it too counts as no host.
  if (host.empty() || host == "[]") return "names no host";
  return {};
}

std::string TidyBoardAddress(std::string_view address) {
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  return std::string(address);
}

}  // namespace sixshot::settings

// The world board's address, as the `board` setting and `sixshot --board`
// take it: http:// or https://, a host (and a port), perhaps a path under
// which the board's API is served; nothing else.
#pragma once

#include <string>
#include <string_view>

namespace sixshot::settings {

// Empty when the game may use `address` (an empty one included: no board),
// else why not, as a player reads it.
std::string BoardAddressFault(std::string_view address);

// The address as it is kept: without the slashes that may end it.
std::string TidyBoardAddress(std::string_view address);

}  // namespace sixshot::settings

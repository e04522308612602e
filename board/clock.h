// The board's times: microseconds since 1970 (UTC), as stored, and as the API
// writes them (ISO 8601 with microseconds).
#pragma once

#include <cstdint>
#include <string>

namespace sixshot::board {

int64_t NowMicroseconds();

// "2024-05-01T12:00:00.123456Z".
std::string IsoTime(int64_t microseconds);

}  // namespace sixshot::board

/*
 * Reads the wall clock as microseconds since 1970 UTC, and formats such a value as an ISO 8601 UTC
 * time with six fractional digits.
 */
#include "board/clock.h"

#include <time.h>

#include <chrono>
#include <cstdio>

namespace sixshot::board {

int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string IsoTime(int64_t microseconds) {
  int64_t seconds = microseconds / 1000000;
  int64_t fraction = microseconds % 1000000;
  // Division truncates toward zero, so a negative time is floored by hand: -1 gives seconds -1 and
  // fraction 999999, which formats as 1969-12-31T23:59:59.999999Z.
  if (fraction < 0) {
    fraction += 1000000;
    --seconds;
  }
  const time_t t = static_cast<time_t>(seconds);
  tm utc{};
  gmtime_r(&t, &utc);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(fraction));
  return text;
}

}  // namespace sixshot::board

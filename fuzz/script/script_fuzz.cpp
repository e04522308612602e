// Any bytes as a replay script: parsing either succeeds with counts in range
// and known keys, or names a line that exists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sixshot::sim;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<Segment> segments;
  ScriptError error;
  if (ParseScript(text, segments, error)) {
    for (const Segment& s : segments) {
      if (s.frames < 1 || s.frames > kMaxCount || s.keys > 0x7f) std::abort();
    }
  } else {
    if (error.line < 1 || error.what.empty()) std::abort();
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (error.line > lines) std::abort();
  }
  return 0;
}

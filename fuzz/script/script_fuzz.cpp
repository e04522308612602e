// Any bytes as a replay script: parsing either succeeds with counts in range,
// known keys and press counts within the cap, or names a line that exists.
// A script that parses is written again and must read back to the same frames.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "replay/key_schedule.h"
#include "replay/script.h"
#include "replay/script_writer.h"

namespace {

using namespace sixshot::replay;

constexpr uint64_t kMaxFramesCompared = 1 << 16;

std::vector<FrameKeys> Frames(const std::vector<Segment>& segments) {
  std::vector<FrameKeys> frames;
  KeySchedule schedule(segments);
  FrameKeys frame;
  while (frames.size() < kMaxFramesCompared && schedule.Next(frame)) frames.push_back(frame);
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<Segment> segments;
  ScriptError error;
  if (!ParseScript(text, segments, error)) {
    if (error.line < 1 || error.what.empty()) std::abort();
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (error.line > lines) std::abort();
    return 0;
  }
  for (const Segment& s : segments) {
    if (s.frames < 1 || s.frames > kMaxCount || s.keys > kAllKeys) std::abort();
    for (uint8_t n : s.presses) {
      if (n > kMaxPresses || (n != 0 && !s.has_presses)) std::abort();
    }
  }
  // Round trip, over the first frames only: counts run to 10^8 a line.
  const std::vector<FrameKeys> frames = Frames(segments);
  std::vector<Segment> again;
  if (!ParseScript(WriteScript(frames), again, error)) std::abort();
  if (Frames(again) != frames) std::abort();
  return 0;
}

// A recording replayed with no window, no sound and no clock, as far as its
// keys go or to the frame that counts Escape: what its session reached.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "replay/end_lines.h"
#include "replay/script.h"

namespace sixshot::replay {

struct HeadlessRun {
  SessionResult result;
  bool complete = true;  // false: `keep_going` stopped it first
};

// Runs the script's frames as the program runs them after the windowed answer
// to the display prompt. `keep_going`, when given, is asked every
// kCheckFrames frames and stops the run when it returns false.
HeadlessRun RunHeadless(const std::vector<Segment>& script,
                        const std::function<bool()>& keep_going = {});

constexpr uint64_t kCheckFrames = 4096;

}  // namespace sixshot::replay

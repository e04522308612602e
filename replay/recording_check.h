// What a recording states, checked without replaying it: its keys must parse,
// it must have end lines, its keys must cover at least the frames its end
// line states, and those must be within a bound. The checks are cheap (one
// pass over the text), so a recording that claims weeks of frames, or whose
// keys stop short of its end line, is refused before a single frame runs; and
// one with keys past its end line is replayed one frame past it at most.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/end_lines.h"
#include "replay/script.h"

namespace sixshot::replay {

// The frames a recording may state and still be verified unless asked
// otherwise: about 46 hours of play, more than any session a player sits.
constexpr uint64_t kMaxVerifyFrames = 10'000'000;

struct RecordingCheck {
  enum Outcome {
    kPasses,           // it may be replayed: `script` and `stated` are filled
    kDiffers,          // its keys stop before the frames its end line states
    kNothingToVerify,  // it has no end lines
    kBad,              // it cannot be read, or breaks the grammar
    kTooLong,          // it states more frames than the bound
  } outcome = kBad;
  // For anything but kPasses, one line beginning with the recording's name.
  std::string message;
  // The keys to replay: up to one frame past the stated frames (a session that
  // ended there ended on Escape; one that goes on does not verify).
  std::vector<Segment> script;
  SessionResult stated;
};

// Checks the text of a recording called `name` in the messages, with at most
// `max_frames` frames stated.
RecordingCheck CheckRecording(std::string_view text, const std::string& name,
                              uint64_t max_frames = kMaxVerifyFrames);

}  // namespace sixshot::replay

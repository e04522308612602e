// What a recording states, checked without replaying it: its keys must parse,
// it must have end lines, its keys must hold exactly the frames its end line
// states, and those must be within a bound. The checks are cheap (one pass
// over the text), so a recording that claims weeks of frames, or whose keys
// do not match its end line, is refused before a single frame runs. The
// verifier, the board and the ranking of the best runs all check this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/end_lines.h"
#include "replay/script.h"

namespace sixshot::replay {

// The frames a recording may state and still be verified, or be finished
// after a crash, unless asked otherwise: about 46 hours of play, more than
// any session a player sits.
constexpr uint64_t kMaxVerifyFrames = 10'000'000;

// Reads a bound of frames given on a command line (--max-frames N): plain
// digits, from 1 to kMaxStatedFrames.
bool ReadFrameBound(std::string_view text, uint64_t& bound);

struct RecordingCheck {
  enum Outcome {
    kPasses,           // it may be replayed
    kDiffers,          // its keys hold other frames than its end line states
    kNothingToVerify,  // it has no end lines
    kBad,              // it cannot be read, or breaks the grammar
    kTooLong,          // it states more frames than the bound
  } outcome = kBad;
  // For anything but kPasses, one line beginning with the recording's name.
  std::string message;
  // kPasses: what its end lines state, in brief.
  SessionSummary summary;
  // kPasses, for a whole check: the keys to replay and all the end lines state.
  std::vector<Segment> script;
  SessionResult stated;
};

// Checks the text of a recording called `name` in the messages, with at most
// `max_frames` frames stated. Unless `whole`, the script and the games are
// not kept (a recording of 64 MiB may hold millions of lines): the summary
// is all ranking needs.
RecordingCheck CheckRecording(std::string_view text, const std::string& name,
                              uint64_t max_frames = kMaxVerifyFrames, bool whole = true);

}  // namespace sixshot::replay

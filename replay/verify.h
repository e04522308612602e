// Checking a recording against its end lines: the keys are replayed headless
// and must reach exactly the frames, games and state the end lines state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "replay/recording_check.h"

namespace sixshot::replay {

struct Verification {
  enum Verdict {
    kVerified,         // the replay reaches what the end lines state
    kDiffers,          // it does not: the message names the first field that differs
    kNothingToVerify,  // the recording has no end lines
    kBad,              // the recording cannot be read, or breaks the grammar
    kTooLong,          // it states more frames than the bound, or ran out of its time
  } verdict = kBad;
  // One line without its line end: "verified: ..." for kVerified; otherwise
  // beginning with the recording's name (`name`).
  std::string message;
};

// How far a verification may go: the frames a recording may state, and a
// question asked every kCheckFrames frames of the replay (false stops it, and
// the recording is too long, for `stop_reason`).
struct VerifyLimits {
  uint64_t max_frames = kMaxVerifyFrames;
  std::function<bool()> keep_going;
  std::string stop_reason = "it ran out of time";
};

// Verifies the text of a recording called `name` in the messages. Its keys
// must cover exactly the frames its end line states (checked before any frame
// runs), and those must be within the limits.
Verification VerifyRecordingText(std::string_view text, const std::string& name,
                                 const VerifyLimits& limits = {});
// Reads the recording at `path` ("-": standard input) and verifies it.
Verification VerifyRecordingFile(const std::string& path, const VerifyLimits& limits = {});

// Prints a verification as the programs do (the "verified:" line on standard
// output, anything else after "PROGRAM: " on standard error) and returns their
// exit status: 0 verified, 1 differs, 2 bad, 3 nothing to verify, 4 too long.
int ReportVerification(const Verification& verification, const std::string& program);

}  // namespace sixshot::replay

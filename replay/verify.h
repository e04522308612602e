// Checking a recording against its end lines: the keys are replayed headless
// and must reach exactly the frames, games and state the end lines state.
#pragma once

#include <string>
#include <string_view>

namespace sixshot::replay {

struct Verification {
  enum Verdict {
    kVerified,         // the replay reaches what the end lines state
    kDiffers,          // it does not: the message names the first field that differs
    kNothingToVerify,  // the recording has no end lines
    kBad,              // the recording cannot be read, or breaks the grammar
  } verdict = kBad;
  // One line without its line end: "verified: ..." for kVerified; otherwise
  // beginning with the recording's name (`name`).
  std::string message;
};

// Verifies the text of a recording called `name` in the messages.
Verification VerifyRecordingText(std::string_view text, const std::string& name);
// Reads the recording at `path` ("-": standard input) and verifies it.
Verification VerifyRecordingFile(const std::string& path);

// Prints a verification as the programs do (the "verified:" line on standard
// output, anything else after "PROGRAM: " on standard error) and returns their
// exit status: 0 verified, 1 differs, 2 bad, 3 nothing to verify.
int ReportVerification(const Verification& verification, const std::string& program);

}  // namespace sixshot::replay

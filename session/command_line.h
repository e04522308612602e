// The program's command line, read in one pass: what its arguments ask for
// (the game, possibly recorded, played back or traced; the table of best
// runs; a verification; the settings in force; or a line of help or the
// version, without a window).
#pragma once

#include <cstdint>
#include <string>

#include "replay/recording_check.h"
#include "session/session.h"

namespace sixshot::session {

enum class Request { kPlay, kScores, kVerify, kSettings, kHelp, kVersion, kBadArguments };

struct CommandLine {
  // Each FILE made absolute against the current folder, so that it still
  // names the same file after the program has changed folder.
  SessionOptions session;
  // A kept run to play back ("1" to "99" for a rank, or "last"), in place of
  // session.replay_path: `--replay 1`. A file of such a name is "./1".
  std::string replay_run;
  // kVerify: the recording to verify, as `sixshot-sim --verify` does, and
  // the most frames it may state (--max-frames N).
  std::string verify_path;
  uint64_t verify_max_frames = replay::kMaxVerifyFrames;
};

// Fills `line` for kPlay (and kScores, kVerify). For kHelp and kVersion,
// `text` is what to print on standard output; for kBadArguments (an unknown or
// repeated option, a missing or empty FILE, or --scores, --verify or
// --settings with another option), the one line for standard error.
Request ReadCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& text);

}  // namespace sixshot::session

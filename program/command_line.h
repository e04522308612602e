// What the program's arguments ask for: the game (possibly recorded, played
// back or traced), the table of best runs, or a line of help or the version,
// without a window.
#pragma once

#include <string>

#include "session/session.h"

namespace sixshot::program {

enum class Request { kPlay, kScores, kVerify, kHelp, kVersion, kBadArguments };

struct CommandLine {
  session::SessionOptions session;
  // A kept run to play back ("1" to "99" for a rank, or "last"), in place of
  // session.replay_path: `--replay 1`. A file of such a name is "./1".
  std::string replay_run;
  // kVerify: the recording to verify, as `sixshot-sim --verify` does.
  std::string verify_path;
};

// Fills `line` for kPlay. For kHelp and kVersion, `text` is what to print on
// standard output; for kBadArguments, the one line for standard error.
Request ReadCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& text);

}  // namespace sixshot::program

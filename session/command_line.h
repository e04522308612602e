// The program's command line, read in one pass: what its arguments ask for
// (the game, possibly recorded, played back or traced; the table of best
// runs; a verification; the settings in force; the world board's address
// kept, a run sent to it or its table printed; or a line of help or the
// version, without a window).
#pragma once

#include <cstdint>
#include <string>

#include "replay/recording_check.h"
#include "session/session.h"

namespace sixshot::session {

enum class Request {
  kPlay,
  kScores,
  kVerify,
  kSettings,
  kBoard,   // --board URL and/or --auto-submit on|off: kept in the settings
  kSubmit,  // --submit 1|last|FILE [--name NAME]
  kWorld,   // --world
  kHelp,
  kVersion,
  kBadArguments
};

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
  // `--replay world:RANK`: the world board's run of that rank, in place of
  // session.replay_path (0 when not asked for).
  int world_rank = 0;
  // kBoard: the address to keep (checked; "off" as empty) when board_given,
  // and "on" or "off" for auto_submit (empty when not given).
  bool board_given = false;
  std::string board;
  std::string auto_submit;
  // kSubmit: a kept run ("1" to "99" or "last") or a file (made absolute),
  // and the name to send it under (empty: the one kept).
  std::string submit_run;
  std::string submit_path;
  std::string name;
};

// Fills `line` for kPlay (and kScores, kVerify, kBoard, kSubmit, kWorld). For
// kHelp and kVersion, `text` is what to print on standard output; for
// kBadArguments (an unknown or repeated option, a missing or empty FILE or
// value, a board address that is not http:// or https://, or --scores,
// --verify, --settings, --world, --submit or --board with another option),
// the one line for standard error.
Request ReadCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& text);

}  // namespace sixshot::session

// A whole run of the real program, as its entry point calls it once the real
// platform is ready: the display prompt on the real keyboard, start-up, then
// one frame after another, each beginning with a snapshot of its keys. It can
// record the keys of every frame, play them back from a recording, and write
// the same state trace as the simulator.
#pragma once

#include <string>

#include "platform/platform.h"

namespace sixshot::replay {

struct SessionOptions {
  // Each empty when not asked for.
  std::string record_path;  // write the keys of every frame here (through PATH.part)
  std::string replay_path;  // read the keys from this recording ("-": standard input)
  std::string trace_path;   // write one state line per frame here
  // The name that starts each error line.
  std::string program = "sixshot";
};

// Exit status 2, with one line on standard error, for a bad or unreadable
// recording to play back, or a recording or trace file that cannot be created;
// nothing is opened then. Otherwise runs until Escape (from the recording or
// the real keyboard) or the end of the recording to play back, and ends with
// the real platform's EndProgram; returns 0 if that returns at all. Keys other
// than Escape at the real keyboard are ignored during a playback.
int RunSession(Platform& real, const SessionOptions& options);

}  // namespace sixshot::replay

// The simulator's command line.
#pragma once

#include <cstdint>
#include <string>

namespace sixshot::sim {

struct Options {
  bool has_script = false;
  std::string script_path;  // "-" reads standard input
  uint64_t max_frames = 0;  // 0: no limit of its own
  bool trace = false;
  int32_t lives = 3;  // lives a game starts with
  int32_t level = 1;  // level a game starts at
  bool help = false;
  // Verify this recording against its end lines instead of running a script.
  std::string verify_path;
  // With --verify: the most frames a recording may state (--max-frames).
  uint64_t verify_max_frames = 0;  // 0: the replay folder's own bound
};

// Returns false with a message in `error` for bad arguments.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

extern const char kUsage[];

}  // namespace sixshot::sim

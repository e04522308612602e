// The simulator's run: the game entered and run frame by frame on the headless
// platform as every headless run is (replay/headless_run.h), with the start
// values asked for, on a parsed replay script's keys or on none.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "replay/script.h"
#include "sim/options.h"

namespace sixshot::sim {

struct ReplayResult {
  uint64_t frames = 0;
  int32_t score = 0;
  int32_t lives = 0;
  int32_t level = 0;
  std::size_t shots = 0;
  std::size_t enemies = 0;
  double seconds = 0.0;  // wall time of the frame loop alone
};

// Without a script (options.has_script false) no key is held and only
// options.max_frames ends the run. With `trace` non-null, one line per frame.
ReplayResult RunReplay(const std::vector<replay::Segment>& script, const Options& options,
                       std::FILE* trace);

}  // namespace sixshot::sim

// The simulator's trace of a recording, for the session tests that compare a
// live game with its replay.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "replay/script_file.h"
#include "sim/options.h"
#include "sim/replay.h"

namespace sixshot::session {

inline std::string SimulatedTrace(const std::string& recording) {
  std::vector<replay::Segment> script;
  std::string message;
  EXPECT_TRUE(replay::LoadScript(recording, script, message)) << message;
  sim::Options options;
  options.has_script = true;
  std::FILE* out = std::tmpfile();
  sim::RunReplay(script, options, out);
  std::rewind(out);
  std::string trace;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) trace.append(buffer, n);
  std::fclose(out);
  return trace;
}

}  // namespace sixshot::session

/*
 * Runs a headless game 130 frames with its trace going to a file, and checks that the trace
 * reaches disk in sixty-frame batches: 120 lines after the run, and the last 10 only once
 * FlushTrace is called.
 */
#include "replay/frame_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "replay/headless_run.h"
#include "tests/replay/temp_dir.h"

namespace sixshot::replay {
namespace {

// Counts line-end bytes, so a last line written without its end would not be counted.
std::size_t LinesIn(const std::string& path) {
  const std::string text = ReadFile(path);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What a crash leaves of the trace: as many frames as the recording keeps.
TEST(FrameRunner, TheTraceIsWrittenEverySixtyFramesAndWhenFlushed) {
  TempDir dir;
  const std::string path = dir / "run.trace";
  std::FILE* trace = std::fopen(path.c_str(), "wb");
  ASSERT_NE(trace, nullptr);
  HeadlessGame headless;
  headless.frames.TraceTo(trace);
  for (int f = 0; f < 130; ++f) ASSERT_TRUE(headless.frames.Run(FrameKeys{}));
  EXPECT_EQ(LinesIn(path), 120u);
  EXPECT_TRUE(headless.frames.FlushTrace());
  EXPECT_EQ(LinesIn(path), 130u);
  std::fclose(trace);
}

}  // namespace
}  // namespace sixshot::replay

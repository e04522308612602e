#include "replay/recording_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replay/key_schedule.h"
#include "replay/script.h"
#include "tests/replay/temp_dir.h"
#include "tests/replay/timelines.h"

namespace sixshot::replay {
namespace {

TEST(RecordingFile, LeavesAValidScriptOfEveryUpdatedFrameWhenNeverFinished) {
  const std::vector<FrameKeys> frames = GenerateTimeline(3, 1000);
  TempDir dir;
  const std::string path = dir / "game.script";
  RecordingFile recording;
  std::string message;
  ASSERT_TRUE(recording.Open(path, message)) << message;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    recording.Add(frames[f]);
    // As a program killed now would leave it: every frame up to the last
    // update, and no final file yet.
    const std::size_t updated = (f + 1) / RecordingFile::kFlushFrames * RecordingFile::kFlushFrames;
    if ((f + 1) % 97 == 0 || f + 1 == updated) {
      const std::vector<FrameKeys> left =
          ScheduledFrames(ReadFile(RecordingFile::TemporaryPath(path)));
      ASSERT_EQ(left.size(), updated) << "after frame " << f + 1;
      ASSERT_TRUE(std::equal(left.begin(), left.end(), frames.begin())) << "after frame " << f + 1;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordingFile, FinishRenamesTheWholeRecordingIntoPlace) {
  const std::vector<FrameKeys> frames = GenerateTimeline(4, 250);
  TempDir dir;
  const std::string path = dir / "game.script";
  WriteFile(path, "an older recording\n");
  RecordingFile recording;
  std::string message;
  ASSERT_TRUE(recording.Open(path, message)) << message;
  for (const FrameKeys& frame : frames) recording.Add(frame);
  ASSERT_TRUE(recording.Finish(message)) << message;
  EXPECT_FALSE(std::filesystem::exists(RecordingFile::TemporaryPath(path)));
  EXPECT_EQ(ScheduledFrames(ReadFile(path)), frames);
}

TEST(RecordingFile, StaysSmallForALongSteadyGame) {
  TempDir dir;
  const std::string path = dir / "long.script";
  RecordingFile recording;
  std::string message;
  ASSERT_TRUE(recording.Open(path, message)) << message;
  // An hour at 60 frames a second, fire held throughout.
  FrameKeys frame = AutomaticPresses(kKeyFire, 0);
  for (int f = 0; f < 60 * 60 * 60; ++f) {
    recording.Add(frame);
    frame = AutomaticPresses(kKeyFire, kKeyFire);
  }
  ASSERT_TRUE(recording.Finish(message)) << message;
  const std::string text = ReadFile(path);
  EXPECT_EQ(text.substr(text.find('\n') + 1), "216000 F\n");
}

TEST(RecordingFile, OpenFailsWithOneLineNamingTheFile) {
  TempDir dir;
  const std::string path = dir / "missing-folder/game.script";
  RecordingFile recording;
  std::string message;
  EXPECT_FALSE(recording.Open(path, message));
  EXPECT_EQ(message.rfind(RecordingFile::TemporaryPath(path) + ": cannot create: ", 0), 0u)
      << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace sixshot::replay

/*
 * Tests how RecordingFile keeps a recording on disk. Frames given to Add go first to the file at
 * TemporaryPath(path). The tests read that file back as a script after each update to see what a
 * killed program would leave. Finish moves the whole recording to path itself, replacing what was
 * there. OpenNew and Open differ in which files already present they will write over, and a failed
 * Open reports one line naming the temporary file.
 */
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
    // Every 97th frame catches states between flushes, and the second test catches each flush
    // boundary itself.
    if ((f + 1) % 97 == 0 || f + 1 == updated) {
      const std::vector<FrameKeys> left =
          ScheduledFrames(ReadFile(RecordingFile::TemporaryPath(path)));
      ASSERT_EQ(left.size(), updated) << "after frame " << f + 1;
      ASSERT_TRUE(std::equal(left.begin(), left.end(), frames.begin())) << "after frame " << f + 1;
    }
  }
  // Without Finish the final path is never created.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordingFile, FinishRenamesTheWholeRecordingIntoPlace) {
  const std::vector<FrameKeys> frames = GenerateTimeline(4, 250);
  TempDir dir;
  const std::string path = dir / "game.script";
  // A file already at path must be replaced whole, not appended to.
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
    // Only the first frame carries the press of fire going down; every later frame holds fire with
    // no press.
    frame = AutomaticPresses(kKeyFire, kKeyFire);
  }
  ASSERT_TRUE(recording.Finish(message)) << message;
  const std::string text = ReadFile(path);
  // Past the header line, the 216000 frames come out as one run line, since a hold that starts
  // with its implied press needs no press section.
  EXPECT_EQ(text.substr(text.find('\n') + 1), "216000 F\n");
}

// A recording for the table is created anew: it never writes over another's
// file, finished or not; one the player names (--record) writes over what a
// crash left, but never over a recording another program is writing.
TEST(RecordingFile, ANewRecordingNeverTakesAnothersFile) {
  using Opening = RecordingFile::Opening;
  // Per case, the files present before the two openings, what OpenNew should return, and whether
  // Open should succeed.
  const struct {
    const char* what;
    const char* part;      // PATH.part before, or null
    const char* finished;  // PATH before, or null
    bool held;             // PATH.part held by a program writing it
    Opening opening_new;
    bool opens;  // Open, for a path the player names
  } cases[] = {
      {"nothing there", nullptr, nullptr, false, Opening::kOpened, true},
      {"a recording a crash left", "10 -\n", nullptr, false, Opening::kNameTaken, true},
      {"a recording being written", nullptr, nullptr, true, Opening::kNameTaken, false},
      {"a finished recording of that name", nullptr, "10 -\n", false, Opening::kNameTaken, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "20250101-000000.rec";
    const std::string part = RecordingFile::TemporaryPath(path);
    if (c.part != nullptr) WriteFile(part, c.part);
    if (c.finished != nullptr) WriteFile(path, c.finished);
    RecordingFile other;
    std::string message;
    if (c.held) {
      ASSERT_EQ(other.OpenNew(path, message), Opening::kOpened);
      // Writing one frame and flushing leaves the part file existing and held by other, which
      // stays open to the end of the iteration.
      other.Add({});
      other.Flush();
    }
    // Kept to show that a refused OpenNew leaves the part file's text untouched; a missing file
    // reads as empty.
    const std::string part_before = ReadFile(part);
    {
      // Scoped so that this recording is closed before the named Open below.
      RecordingFile recording;
      EXPECT_EQ(recording.OpenNew(path, message), c.opening_new) << message;
      if (c.opening_new != Opening::kOpened) {
        EXPECT_EQ(ReadFile(part), part_before);
        EXPECT_EQ(std::filesystem::exists(part), c.part != nullptr || c.held);
        EXPECT_EQ(std::filesystem::exists(path), c.finished != nullptr);
      }
    }
    // Removes the part file a successful OpenNew created, so the named Open meets an empty folder,
    // as in that case.
    if (c.opening_new == Opening::kOpened) std::filesystem::remove(part);
    RecordingFile named;
    EXPECT_EQ(named.Open(path, message), c.opens) << message;
    if (c.opens) {
      named.Add({});
      ASSERT_TRUE(named.Finish(message, "#end\n")) << message;
      // The header line, the one empty frame as 1 -, and the trailer passed to Finish.
      EXPECT_EQ(ReadFile(path),
                "# sixshot recording: COUNT KEYS [/ PRESSES] per line\n1 -\n#end\n");
    } else {
      // The refusal names the part file, not the final path.
      EXPECT_EQ(message, part + ": cannot create: another copy of the program is writing it");
      EXPECT_EQ(ReadFile(part), part_before);
    }
  }
}

TEST(RecordingFile, OpenFailsWithOneLineNamingTheFile) {
  TempDir dir;
  const std::string path = dir / "missing-folder/game.script";
  RecordingFile recording;
  std::string message;
  EXPECT_FALSE(recording.Open(path, message));
  // The message starts with the temporary path, the file Open tries to create.
  EXPECT_EQ(message.rfind(RecordingFile::TemporaryPath(path) + ": cannot create: ", 0), 0u)
      << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace sixshot::replay

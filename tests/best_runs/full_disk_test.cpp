// A disk that fills up while the program records: POSIX only, where a file
// size limit in a child process stands in for the full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "best_runs/run_folder.h"
#include "replay/recording_file.h"
#include "replay/verify.h"
#include "tests/replay/temp_dir.h"
#include "tests/replay/timelines.h"

namespace sixshot::best_runs {
using namespace sixshot::replay;
namespace {

namespace fs = std::filesystem;

// The recording cannot be finished, and the next start finishes what
// reached the disk.
TEST(RunFolder, ARecordingCutByAFullDiskIsFinishedNextTime) {
  constexpr rlim_t kDiskBytes = 700;
  TempDir dir;
  const RunFolder folder(dir / "");
  const std::string path = folder.PathOf("20250101-000000.rec");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kDiskBytes, kDiskBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    RecordingFile recording;
    std::string message;
    if (!recording.Open(path, message)) _exit(3);
    for (const FrameKeys& frame : GenerateTimeline(7, 3000)) recording.Add(frame);
    _exit(recording.Finish(message, "#end\n") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 1) << "the full disk went unnoticed";
  const std::string left = ReadFile(path + ".part");
  EXPECT_LE(left.size(), kDiskBytes);

  std::vector<std::string> notes;
  folder.FinishUnfinished([] { return true; }, notes);
  ASSERT_TRUE(fs::exists(path)) << (notes.empty() ? "" : notes[0]);
  const std::string text = ReadFile(path);
  EXPECT_EQ(VerifyRecordingText(text, path).verdict, Verification::kVerified) << text;
  EXPECT_EQ(text.substr(0, left.rfind('\n') + 1), left.substr(0, left.rfind('\n') + 1));
}

}  // namespace
}  // namespace sixshot::best_runs

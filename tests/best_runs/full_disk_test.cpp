// A disk that fills up while the program records: POSIX only. The disk is a
// file size limit in a child process, or a small tmpfs the child mounts in a
// mount namespace of its own (as root; skipped where it cannot).
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "best_runs/run_folder.h"
#include "replay/end_lines.h"
#include "replay/recording_file.h"
#include "replay/script_writer.h"
#include "replay/verify.h"
#include "tests/replay/temp_dir.h"
#include "tests/replay/timelines.h"

namespace sixshot::best_runs {
using namespace sixshot::replay;
namespace {

namespace fs = std::filesystem;

constexpr int kCannotMount = 77;

enum class Disk { kFileSizeLimit, kSmallTmpfs };

// In the child: makes `folder` a disk with `room` bytes left (kSmallTmpfs: 0
// or a page); false where that cannot be done.
bool MakeDisk(Disk disk, const std::string& folder, std::size_t room) {
  if (disk == Disk::kFileSizeLimit) {
    const rlimit limit{room, room};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") != 0) {
    return false;
  }
  if (room == 0) {  // filled up to its last byte
    std::FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
    if (filler == nullptr) return false;
    while (std::fputc('x', filler) != EOF && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  return true;
}

// The recording cannot be finished, its line names the cause, and the next
// start finishes what reached the disk, or removes a file that got nothing.
TEST(RunFolder, ARecordingCutByAFullDiskSaysWhyAndIsDealtWithNextTime) {
  const struct {
    const char* what;
    Disk disk;
    std::size_t room;
    int cause;
  } cases[] = {
      {"a file size limit, mid-way", Disk::kFileSizeLimit, 700, EFBIG},
      {"a file size limit, at the first byte", Disk::kFileSizeLimit, 0, EFBIG},
      {"a full tmpfs, mid-way", Disk::kSmallTmpfs, 4096, ENOSPC},
      {"a full tmpfs, at the first byte", Disk::kSmallTmpfs, 0, ENOSPC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const RunFolder folder(dir / "");
    const std::string disk = c.disk == Disk::kSmallTmpfs ? dir / "disk" : dir / "";
    fs::create_directories(disk);
    const std::string path = RunFolder(disk).PathOf("20250101-000000.rec");
    // The child's line comes back through a pipe: the child cannot write a
    // file.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      if (!MakeDisk(c.disk, disk, c.room)) _exit(kCannotMount);
      RecordingFile recording;
      std::string message;
      if (recording.OpenNew(path, message) != RecordingFile::Opening::kOpened) _exit(3);
      for (const FrameKeys& frame : GenerateTimeline(7, 3000)) recording.Add(frame);
      const bool finished = recording.Finish(message, "#end\n");
      // What reached the disk, for the next start to find beside it.
      if (c.disk == Disk::kSmallTmpfs) {
        fs::copy_file(path + ".part", folder.PathOf("20250101-000000.rec.part"));
      }
      if (write(pipe_ends[1], message.data(), message.size()) < 0) _exit(4);
      _exit(finished ? 0 : 1);
    }
    close(pipe_ends[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
      message.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipe_ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) {
      std::printf("skipped: %s: no tmpfs can be mounted here (not root?)\n", c.what);
      continue;
    }
    ASSERT_EQ(WEXITSTATUS(status), 1) << "the full disk went unnoticed";
    EXPECT_EQ(message, path + ".part: cannot write: " + std::strerror(c.cause));

    const std::string part = folder.PathOf("20250101-000000.rec.part");
    const std::string left = ReadFile(part);
    EXPECT_LE(left.size(), c.room);
    // The next start, a while later.
    fs::last_write_time(part, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    std::vector<std::string> notes;
    folder.FinishUnfinished([] { return true; }, notes);
    const std::string finished = folder.PathOf("20250101-000000.rec");
    EXPECT_FALSE(fs::exists(part));
    if (left.empty()) {
      EXPECT_FALSE(fs::exists(finished));
      EXPECT_EQ(notes, std::vector<std::string>{part + ": empty: its session could not write a "
                                                       "byte (removed)"});
      continue;
    }
    ASSERT_TRUE(fs::exists(finished)) << (notes.empty() ? "" : notes[0]);
    const std::string text = ReadFile(finished);
    EXPECT_EQ(VerifyRecordingText(text, finished).verdict, Verification::kVerified) << text;
    // What reached the disk, up to the frame that counted Escape.
    const EndLinesRead end = ReadEndLines(text);
    EXPECT_EQ(text.substr(0, end.keys_bytes),
              FirstFrames(left.substr(0, left.rfind('\n') + 1), end.result.frames));
  }
}

}  // namespace
}  // namespace sixshot::best_runs

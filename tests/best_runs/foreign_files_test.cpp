// Files in the folder of best runs that are not the program's own regular
// files: symbolic links (to a file of the player's, dangling), FIFOs and
// folders named like recordings, and a recording the program may not write.
// POSIX only: links and FIFOs on a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "best_runs/run_folder.h"
#include "replay/headless_run.h"
#include "replay/recording_file.h"
#include "replay/script.h"
#include "tests/replay/temp_dir.h"

namespace sixshot::best_runs {
using namespace sixshot::replay;
namespace {

namespace fs = std::filesystem;

// A finished session: one game left idle for `frames` frames.
std::string RealRun(int frames) {
  const std::string keys = "1 - / E\n" + std::to_string(frames) + " -\n";
  std::vector<Segment> script;
  ScriptError error;
  EXPECT_TRUE(ParseScript(keys, script, error));
  return keys + FormatEndLines(RunHeadless(script).result);
}

bool Contains(const std::vector<std::string>& notes, const std::string& text) {
  for (const std::string& note : notes) {
    if (note.find(text) != std::string::npos) return true;
  }
  return false;
}

// Each case puts one thing into a folder of twelve real runs (so that a trim
// removes one), then a start finishes what crashes left, the table is read
// and trimmed, and a new session is named: none of it follows a link, opens a
// FIFO or waits, and the thing is named once and left as it was.
TEST(RunFolder, TouchesOnlyItsOwnRegularFiles) {
  const std::string kPlayers = "the player's notes\n";
  const struct {
    const char* what;
    const char* name;  // in the folder
    std::function<void(const std::string& at, const std::string& outside)> make;
    const char* note;  // the line that names it, after its path
  } cases[] = {
      {"an unfinished recording that is a link to a file of the player's",
       "20250101-000000.rec.part",
       [](const std::string& at, const std::string& outside) { fs::create_symlink(outside, at); },
       ": a symbolic link, not a recording: left alone"},
      {"an unfinished recording that is a dangling link", "20250101-000000.rec.part",
       [](const std::string& at, const std::string& outside) {
         fs::create_symlink(outside + ".new", at);
       },
       ": a symbolic link, not a recording: left alone"},
      {"a finished recording that is a link to one outside", "20250101-000000.rec",
       [](const std::string& at, const std::string& outside) {
         std::ofstream(outside) << RealRun(600);
         fs::create_symlink(outside, at);
       },
       ": a symbolic link, not ranked"},
      {"a FIFO named like a finished recording", "20250101-000000.rec",
       [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       ": a FIFO, not ranked"},
      {"a FIFO named like an unfinished one", "20250101-000000.rec.part",
       [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       ": a FIFO, not a recording: left alone"},
      {"a folder named like a finished recording", "20250101-000000.rec",
       [](const std::string& at, const std::string&) { fs::create_directory(at); },
       ": a folder, not ranked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const RunFolder folder(dir / "runs");
    fs::create_directories(folder.path());
    const std::string outside = dir / "notes.txt";
    std::ofstream(outside) << kPlayers;
    for (int day = 10; day < 22; ++day) {
      std::ofstream(folder.PathOf("202502" + std::to_string(day) + "-000000.rec"))
          << RealRun(100 + 10 * day);
    }
    const std::string at = folder.PathOf(c.name);
    c.make(at, outside);
    const fs::file_type type = fs::symlink_status(at).type();
    const std::string outside_before = ReadFile(outside);

    std::vector<std::string> notes;
    folder.FinishUnfinished([] { return true; }, notes);
    const std::vector<KeptRun> ranked = folder.ReadRanked(notes);
    folder.RemoveUnkept([] { return true; }, notes);
    EXPECT_TRUE(Contains(notes, at + c.note)) << (notes.empty() ? "no note" : notes[0]);
    EXPECT_EQ(ranked.size(), 12u);
    for (const KeptRun& run : ranked) EXPECT_NE(run.file, c.name);
    EXPECT_EQ(fs::symlink_status(at).type(), type) << "moved or removed";
    EXPECT_EQ(ReadFile(outside), outside_before);
    EXPECT_FALSE(fs::exists(outside + ".new"));
    EXPECT_FALSE(fs::exists(folder.PathOf("20250101-000000.rec.broken")));
    if (type == fs::file_type::symlink && std::string(c.name).find(".part") != std::string::npos) {
      EXPECT_FALSE(fs::exists(folder.PathOf("20250101-000000.rec")));
    }
    std::size_t runs = 0;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      runs += IsRunFileName(entry.path().filename().string());
    // The ten best (the last among them), and the thing if named like a run.
    EXPECT_EQ(runs, std::string(c.name).find(".part") != std::string::npos ? 10u : 11u);

    // A new session begun in that second takes another name, and a
    // recording is never created through the thing.
    const std::string fresh = folder.NewRecordingPath(1735689600);  // 2025-01-01 00:00:00
    EXPECT_EQ(fresh, folder.PathOf("20250101-000000-2.rec"));
    RecordingFile recording;
    std::string message;
    EXPECT_EQ(recording.OpenNew(folder.PathOf("20250101-000000.rec"), message),
              RecordingFile::Opening::kNameTaken)
        << message;
    EXPECT_EQ(ReadFile(outside), outside_before);
    EXPECT_FALSE(fs::exists(outside + ".new"));
  }
}

// A recording left unfinished that the program may not write is named with
// the cause, every start, and never changed. As root, the check runs as
// nobody, for whom the file's permissions hold.
TEST(RunFolder, AnUnfinishedRecordingItMayNotWriteIsNamedWithTheCause) {
  TempDir dir;
  const RunFolder folder(dir / "runs");
  fs::create_directories(folder.path());
  const std::string part = folder.PathOf("20250101-000000.rec.part");
  std::ofstream(part) << "1 - / E\n100 -\n";
  fs::permissions(part, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir / "", fs::perms::all);
  fs::permissions(folder.path(), fs::perms::all);
  const std::string notes_file = dir / "notes.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::vector<std::string> notes;
    folder.FinishUnfinished([] { return true; }, notes);
    std::FILE* out = std::fopen(notes_file.c_str(), "wb");
    if (out == nullptr) _exit(4);
    for (const std::string& note : notes) std::fprintf(out, "%s\n", note.c_str());
    std::fclose(out);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(notes_file), part + ": cannot open to finish it: Permission denied\n");
  EXPECT_EQ(ReadFile(part), "1 - / E\n100 -\n");
  EXPECT_FALSE(fs::exists(folder.PathOf("20250101-000000.rec")));
}

}  // namespace
}  // namespace sixshot::best_runs

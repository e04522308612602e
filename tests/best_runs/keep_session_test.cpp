/*
 * Tests how a session's table is placed in the run folder and which file names the folder counts
 * as its own. KeepSession makes the folder and returns a table path inside it, named like a run,
 * plus an after_finish callback. Notes go to the callback it is handed. When the folder cannot be
 * made, it yields one note, an empty path and no callback. IsFolderFileName accepts run names that
 * are finished, unfinished (.part) or set aside (.broken), and with its second argument true only
 * finished ones.
 */
#include "best_runs/keep_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "best_runs/table.h"
#include "tests/replay/temp_dir.h"

namespace sixshot::best_runs {
namespace {

namespace fs = std::filesystem;

TEST(KeepSession, NamesTheSessionInTheFolderItMakes) {
  replay::TempDir dir;
  const RunFolder folder(dir / "data/runs");
  std::vector<std::string> notes;
  const KeptSession kept =
      KeepSession(folder, [&notes](const std::string& note) { notes.push_back(note); });
  EXPECT_EQ(notes, std::vector<std::string>{});
  ASSERT_TRUE(fs::is_directory(folder.path()));
  EXPECT_EQ(fs::path(kept.table_path).parent_path(), fs::path(folder.path()));
  EXPECT_TRUE(IsRunFileName(fs::path(kept.table_path).filename().string())) << kept.table_path;
  ASSERT_TRUE(kept.after_finish);
  // Calling after_finish on a session that recorded nothing must add no note either.
  kept.after_finish();
  EXPECT_EQ(notes, std::vector<std::string>{});
}

TEST(KeepSession, AFolderThatCannotBeMadeCostsOneNote) {
  replay::TempDir dir;
  // A plain file takes the folder's place, so dir/file/runs cannot be made as a directory.
  std::ofstream(dir / "file") << "not a folder";
  std::vector<std::string> notes;
  const KeptSession kept = KeepSession(
      RunFolder(dir / "file/runs"), [&notes](const std::string& note) { notes.push_back(note); });
  EXPECT_EQ(kept.table_path, "");
  EXPECT_FALSE(kept.after_finish);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("(this session is not kept)"), std::string::npos) << notes[0];
}

TEST(RunFolder, KnowsTheNamesItGivesItsFiles) {
  struct Case {
    const char* name;
    bool any, finished;
  };
  // Serial -2 is a valid name while -1 is not. Suffixes count only as .rec, .rec.part or
  // .rec.broken after a full run name, so a doubled .part or a bare suffix is refused.
  const Case cases[] = {
      {"20250101-120000.rec", true, true},
      {"20250101-120000-2.rec", true, true},
      {"20250101-120000.rec.part", true, false},
      {"20250101-120000.rec.broken", true, false},
      {"20250101-120000-1.rec", false, false},
      {"20250101-120000-1.rec.part", false, false},
      {"20250101-120000.part", false, false},
      {".rec.part", false, false},
      {"20250101-120000.rec.part.part", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFolderFileName(c.name), c.any) << c.name;
    EXPECT_EQ(IsFolderFileName(c.name, true), c.finished) << c.name;
  }
}

}  // namespace
}  // namespace sixshot::best_runs

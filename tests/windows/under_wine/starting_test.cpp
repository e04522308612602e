// sixshot.exe started as Windows starts a windowed program, through
// start_from (tests/windows/start_from): from a console, with no standard
// handles of its own, its options write into that console (the help, the
// table of best runs, a verified recording, a bad argument, a rank the table
// lacks), and so does a stop on a missing picture, with no message box; from
// Explorer, with no console at all, a stop shows its line in a message box,
// which start_from reads and closes as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/windows/under_wine/exe_under_wine.h"

namespace sixshot::testing {
namespace {

// start_from.exe: SIXSHOT_WINDOWS_START_FROM when set, else the windows preset's.
fs::path StartFrom() {
  const char* chosen = std::getenv("SIXSHOT_WINDOWS_START_FROM");
  return chosen != nullptr ? fs::path(chosen) : fs::path(SIXSHOT_WINDOWS_START_FROM);
}

class StartedAsWindowsStartsIt : public ExeUnderWine {
 protected:
  void SetUp() override {
    ExeUnderWine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!fs::exists(StartFrom())) GTEST_SKIP() << "no " << StartFrom();
  }

  // sixshot.exe with these arguments, started from a console ("console") or
  // from Explorer ("explorer").
  std::vector<std::string> From(const std::string& how,
                                const std::vector<std::string>& args) const {
    std::vector<std::string> command = {"wine", StartFrom().string(), how,
                                        WindowsPath(folder_ / "shown.txt"),
                                        WindowsPath(folder_ / "sixshot.exe")};
    command.insert(command.end(), args.begin(), args.end());
    return command;
  }

  // What start_from saw: the console's text, or "TITLE: TEXT" for each
  // message box; Windows' line ends made plain.
  std::string Shown() const {
    std::string text = ReadFile(folder_ / "shown.txt");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
};

TEST_F(StartedAsWindowsStartsIt, FromAConsoleTheOptionsWriteIntoIt) {
  WriteArt(true);
  ASSERT_EQ(Run(From("console", {"--help"})), 0) << Errors();
  EXPECT_NE(Shown().find("\nusage: sixshot [--record FILE]"), std::string::npos) << Shown();

  // A session of one game, left unfinished: --scores finishes and ranks it.
  const std::vector<fs::path> app_data = AppDataFolders(Prefix());
  ASSERT_EQ(app_data.size(), 1u);
  const fs::path kept = app_data[0] / "Sixshot";
  fs::remove_all(kept);
  fs::create_directories(kept);
  std::ofstream(kept / "20250101-000000.rec.part") << "1 E\n300 F\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> shown;  // what the console shows
  } cases[] = {
      {{"--scores"}, 0, {"Best runs in ", "20250101-000000.rec"}},
      {{"--verify", WindowsPath(kept / "20250101-000000.rec")},
       0,
       {"verified: 301 frames, 1 game: "}},
      {{"--replay", "7"},
       2,
       {"sixshot: --replay 7: no such run; the table holds rank 1 and last (sixshot --scores "
        "lists them)"}},
      {{"--bogus"}, 2, {"sixshot: unknown argument '--bogus' (sixshot --help lists the options)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(Run(From("console", c.args)), c.status) << Errors();
    for (const std::string& text : c.shown) {
      EXPECT_NE(Shown().find(text), std::string::npos) << Shown();
    }
  }
}

TEST_F(StartedAsWindowsStartsIt, AStopOnAMissingPictureShowsItsLineWhereThePlayerLooks) {
  WriteArt(false);
  const std::string line = "sixshot: data/gb.png: cannot open (No such file or directory)";
  // From a console: there, and no box (one would hold the program up).
  Launch({"SDL_AUDIODRIVER=dummy"}, From("console", {}));
  Key("n");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << "held up; the console: " << Shown();
  EXPECT_EQ(status, 1);
  EXPECT_NE(Shown().find(line), std::string::npos) << Shown();

  // From Explorer: in a message box, read and closed by start_from.
  Launch({"SDL_AUDIODRIVER=dummy"}, From("explorer", {}));
  Key("n");
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << "boxes shown: " << Shown();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Shown(), "Sixshot: " + line + "\n");
}

// A recording dropped on the program's icon is an argument it does not take.
TEST_F(StartedAsWindowsStartsIt, FromExplorerABadArgumentShowsItsLineInAMessageBox) {
  WriteArt(true);
  EXPECT_EQ(Run(From("explorer", {"game.rec"})), 2) << Errors();
  EXPECT_EQ(Shown(),
            "Sixshot: sixshot: unknown argument 'game.rec' (sixshot --help lists the options)\n");
}

}  // namespace
}  // namespace sixshot::testing

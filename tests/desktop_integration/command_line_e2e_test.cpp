// The command line's rough edges in the real program under a private Xvfb:
// what cannot work is refused before any window opens, with one line that
// says why (a recording asked into a folder, a recording with no frames, a
// rank the table lacks, an option without its file), and a recording that
// cannot be finished after a whole session ends the program with status 2,
// never 0, leaving the whole recording where its line says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_under_x_test.h"
#include "tests/support/screen_text.h"
#include "tests/support/text_lines.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartMs = 15000;  // generous: sanitizer builds start slowly

class CommandLineEndToEnd : public ProgramUnderXTest {
 protected:
  CommandLineEndToEnd() : ProgramUnderXTest("sixshot_command_line") {}

  fs::path Kept() const { return folder_ / "data" / "sixshot"; }
  // The player's folders: never the machine's own home.
  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + server_.display_name(), "XDG_DATA_HOME=" + (folder_ / "data").string(),
            "HOME=" + folder_.string(), "SDL_AUDIODRIVER=dummy"};
  }

  // Runs the program to its end; its exit status, or -1 when it did not end.
  int Run(const std::vector<std::string>& options) {
    std::vector<std::string> argv = {SIXSHOT_PROGRAM};
    argv.insert(argv.end(), options.begin(), options.end());
    int status = -1;
    EXPECT_TRUE(game_.Start(argv, Environment(), File("out.txt"), File("err.txt")));
    if (!game_.WaitForExit(kStartMs, status)) {
      ADD_FAILURE() << "still running";
      game_.Kill();
    }
    return status;
  }
};

TEST_F(CommandLineEndToEnd, WhatCannotWorkIsRefusedBeforeAnyWindowWithOneLine) {
  // Two sessions of one game each, left unfinished: --scores finishes and
  // ranks them.
  fs::create_directories(Kept());
  std::ofstream(Kept() / "20250101-000000.rec.part") << "1 E\n300 F\n";
  std::ofstream(Kept() / "20250102-000000.rec.part") << "1 E\n600 F\n";
  ASSERT_EQ(Run({"--scores"}), 0) << ReadFile(File("err.txt"));
  ASSERT_EQ(Lines(ReadFile(File("out.txt"))).size(), 4u) << ReadFile(File("out.txt"));

  fs::create_directory(File("a-folder"));
  std::ofstream(File("empty.rec")) << "";
  const std::string folder = File("a-folder").string(), empty = File("empty.rec").string();
  const std::string ranks =
      "no such run; the table holds ranks 1 to 2 and last "
      "(sixshot --scores lists them)";
  const struct {
    std::vector<std::string> options;
    std::string line;
  } cases[] = {
      {{"--record", folder}, folder + ": cannot create: it is a folder"},
      {{"--replay", empty}, empty + ": no frames to play"},
      {{"--replay", "0"}, "--replay 0: " + ranks},
      {{"--replay", "100"}, "--replay 100: " + ranks},
      {{"--verify"}, "--verify needs a file name (sixshot --help lists the options)"},
      {{"--verify", "--scores"}, "--verify needs a file name (sixshot --help lists the options)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options[0] + (c.options.size() > 1 ? " " + c.options[1] : ""));
    EXPECT_EQ(Run(c.options), 2);
    EXPECT_EQ(ReadFile(File("err.txt")), "sixshot: " + c.line + "\n");
    EXPECT_EQ(ReadFile(File("out.txt")), "");
    EXPECT_EQ(x_.FindWindow("Sixshot", 0), 0u) << "a window opened";
  }
  EXPECT_FALSE(fs::exists(folder + ".part"));
  EXPECT_TRUE(fs::is_empty(File("a-folder")));

  // -h is --help.
  ASSERT_EQ(Run({"-h"}), 0);
  EXPECT_EQ(ReadFile(File("err.txt")), "");
  EXPECT_EQ(ReadFile(File("out.txt")).rfind("Sixshot, a vertically scrolling shoot-'em-up.", 0),
            0u);
}

TEST_F(CommandLineEndToEnd, ARecordingThatCannotBeFinishedEndsWithStatus2) {
  const fs::path recording = File("game.rec"), live = File("live.txt");
  const std::string part = recording.string() + ".part";
  ASSERT_TRUE(
      game_.Start({SIXSHOT_PROGRAM, "--record", recording.string(), "--trace", live.string()},
                  Environment(), File("out.txt"), File("err.txt")));
  const unsigned long window = x_.FindWindow("Sixshot", kStartMs);
  ASSERT_NE(window, 0u) << "no window; stderr: " << ReadFile(File("err.txt"));
  ASSERT_EQ(Xdotool(server_.display_name(), {"windowfocus", std::to_string(window)}), 0);
  ASSERT_TRUE(WaitUntil(10000, [&] {
    return ReadText(x_.Capture(window), 9, 9, 1, 14) == "FULLSCREEN Y/N";
  })) << "no prompt";
  ASSERT_EQ(Xdotool(server_.display_name(), {"key", "n"}), 0);
  ASSERT_TRUE(WaitUntil(kStartMs, [&] { return fs::exists(live) && fs::file_size(live) > 0; }));
  ASSERT_EQ(Xdotool(server_.display_name(), {"key", "Return"}), 0);
  // The name the recording is to take is a folder by the time the session ends.
  fs::create_directory(recording);
  ASSERT_TRUE(WaitUntil(kStartMs, [&] { return Lines(ReadFile(live)).size() > 120; }));
  ASSERT_EQ(Xdotool(server_.display_name(), {"key", "Escape"}), 0);
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(kStartMs, status));
  EXPECT_EQ(status, 2);
  EXPECT_EQ(ReadFile(File("err.txt")),
            "sixshot: " + part + ": cannot rename to " + recording.string() + ": Is a directory\n");

  // The whole session is in the file the line names, end lines and all.
  ChildProcess sim;
  ASSERT_TRUE(
      sim.Start({SIXSHOT_SIM, "--verify", part}, {}, File("verify.txt"), File("verify_err.txt")));
  ASSERT_TRUE(sim.WaitForExit(60000, status));
  EXPECT_EQ(status, 0) << ReadFile(File("verify.txt")) << ReadFile(File("verify_err.txt"));
  EXPECT_EQ(ReadFile(File("verify.txt"))
                .rfind("verified: " + std::to_string(Lines(ReadFile(live)).size()) + " frames", 0),
            0u)
      << ReadFile(File("verify.txt"));
}

}  // namespace
}  // namespace sixshot::testing

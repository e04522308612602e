// The world board from the real program, against the real sixshot-board on
// loopback (SQLite in the test's folder): a kept run sent with --submit ends
// verified with the score its table shows, once however often it is sent,
// --world prints it and --replay world:1 plays it back to the simulator's
// trace; a run sent while the board is down waits in the outbox and reaches
// the board from the game's background sender once the board is back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_client/api.h"
#include "tests/board/board_support.h"
#include "tests/support/program_under_x_test.h"
#include "tests/support/screen_text.h"
#include "tests/support/text_lines.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;
using board::testing::BoardProcess;
using board::testing::MakeRecording;
using board::testing::Reply;

constexpr int kStartMs = 15000;  // generous: sanitizer builds start slowly
constexpr char kRunName[] = "20260101-120000.rec";

class WorldBoardEndToEnd : public ProgramUnderXTest {
 protected:
  WorldBoardEndToEnd() : ProgramUnderXTest("sixshot_world_board") {}

  void SetUp() override {
    ProgramUnderXTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::create_directories(folder_ / "home");
    fs::create_directories(Kept());
    // A kept run: a recording the board proves, as the table keeps it.
    recording_ = MakeRecording(7);
    std::ofstream(Kept() / kRunName, std::ios::binary) << recording_;
  }

  void TearDown() override {
    board_.Stop();
    ProgramUnderXTest::TearDown();
  }

  fs::path Kept() const { return folder_ / "data" / "sixshot"; }
  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + server_.display_name(), "XDG_DATA_HOME=" + (folder_ / "data").string(),
            "HOME=" + (folder_ / "home").string(),
            "XDG_CONFIG_HOME=" + (folder_ / "config").string(), "SDL_AUDIODRIVER=dummy"};
  }

  void StartBoard(int port = 0) {
    ASSERT_TRUE(board_.Start({"--listen", "127.0.0.1:" + std::to_string(port), "--database",
                              "sqlite:" + (folder_ / "board.db").string()},
                             (folder_ / "board").string()))
        << board_.Errors();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(board_.port()); }

  // Runs the program to its end: its status, its output in `name`.out/.err.
  int Run(const std::vector<std::string>& options, const std::string& name) {
    std::vector<std::string> argv = {SIXSHOT_PROGRAM};
    argv.insert(argv.end(), options.begin(), options.end());
    ChildProcess child;
    int status = -1;
    EXPECT_TRUE(child.Start(argv, Environment(), File(name + ".out").string(),
                            File(name + ".err").string()));
    EXPECT_TRUE(child.WaitForExit(120000, status));
    return status;
  }
  std::string Out(const std::string& name) { return ReadFile(File(name + ".out")); }
  std::string Err(const std::string& name) { return ReadFile(File(name + ".err")); }

  // The board's table, best first.
  std::vector<board_client::BoardRun> World() {
    const Reply reply = board::testing::Request(board_.port(), "GET", "/api/board");
    std::vector<board_client::BoardRun> runs;
    std::string error;
    EXPECT_TRUE(board_client::ReadBoardAnswer({reply.status, reply.body, "", ""}, runs, error))
        << error;
    return runs;
  }

  // The row of the kept run in --scores, split into fields.
  std::vector<std::string> ScoresRow() {
    EXPECT_EQ(Run({"--scores"}, "scores"), 0) << Err("scores");
    for (const std::string& line : Lines(Out("scores"))) {
      if (line.find(kRunName) != std::string::npos) return Fields(line);
    }
    return {};
  }

  void Launch(const std::vector<std::string>& options) {
    std::vector<std::string> argv = {SIXSHOT_PROGRAM};
    argv.insert(argv.end(), options.begin(), options.end());
    ASSERT_TRUE(game_.Start(argv, Environment(), File("out.txt"), File("err.txt")));
    window_ = x_.FindWindow("Sixshot", kStartMs);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << ReadFile(File("err.txt"));
    EXPECT_EQ(Xdotool(server_.display_name(), {"windowfocus", std::to_string(window_)}), 0);
    ASSERT_TRUE(WaitUntil(10000, [&] {
      return ReadText(x_.Capture(window_), 9, 9, 1, 14) == "FULLSCREEN Y/N";
    })) << "no prompt";
    EXPECT_EQ(Xdotool(server_.display_name(), {"key", "n"}), 0);
  }

  std::string recording_;
  BoardProcess board_;
  unsigned long window_ = 0;
};

TEST_F(WorldBoardEndToEnd, AKeptRunSentEndsVerifiedOnceAndPlaysBackFromTheWorld) {
  StartBoard();
  ASSERT_EQ(Run({"--board", Address() + "/"}, "board"), 0) << Err("board");
  EXPECT_EQ(Out("board"),
            "World board: " + Address() +
                "; new best runs sent by themselves: off (sixshot --auto-submit on)\n");
  // The first run asks for a name.
  EXPECT_EQ(Run({"--submit", "1"}, "nameless"), 1);
  EXPECT_NE(Err("nameless").find("--name NAME"), std::string::npos) << Err("nameless");

  ASSERT_EQ(Run({"--submit", "1", "--name", "Ann"}, "submit"), 0) << Err("submit");
  EXPECT_EQ(Out("submit"), std::string(kRunName) +
                               " sent to the world board as Ann: pending (the board replays it "
                               "to prove its score)\n");
  // The name and its key, in a file only the player reads; the key never shown.
  const fs::path identity = Kept() / "world-board.conf";
  struct stat info {};
  ASSERT_EQ(stat(identity.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string conf = ReadFile(identity);
  const std::string key = conf.substr(conf.find("key = ") + 6, 64);
  EXPECT_EQ(Out("submit").find(key), std::string::npos);

  // Verified, with the score its own table shows.
  std::vector<std::string> row;
  ASSERT_TRUE(WaitUntil(60000,
                        [&] {
                          row = ScoresRow();
                          return !row.empty() && row.back() == "#1";
                        }))
      << Out("scores") << Err("scores");
  ASSERT_GE(row.size(), 10u);
  EXPECT_EQ(row[row.size() - 2], "verified");
  std::vector<board_client::BoardRun> world = World();
  ASSERT_EQ(world.size(), 1u);
  EXPECT_EQ(world[0].player, "Ann");
  EXPECT_EQ(world[0].status, "verified");
  EXPECT_EQ(std::to_string(world[0].score), row[1]);
  EXPECT_EQ(std::to_string(world[0].level), row[2]);

  // Sent again: the same one run.
  ASSERT_EQ(Run({"--submit", "last"}, "again"), 0) << Err("again");
  EXPECT_EQ(Out("again"), "the world board has " + std::string(kRunName) +
                              " already: verified, score " + row[1] + ", world rank 1\n");
  EXPECT_EQ(World().size(), 1u);
  const Reply runs = board::testing::Request(board_.port(), "GET", "/api/players/Ann");
  EXPECT_EQ(runs.status, 200);
  EXPECT_EQ(runs.body.find("\"id\""), runs.body.rfind("\"id\"")) << "one run: " << runs.body;

  // The world's table.
  ASSERT_EQ(Run({"--world"}, "world"), 0) << Err("world");
  const std::vector<std::string> lines = Lines(Out("world"));
  ASSERT_EQ(lines.size(), 3u) << Out("world");
  EXPECT_EQ(lines[0], "The world board at " + Address());
  const std::vector<std::string> world_row = Fields(lines[2]);
  ASSERT_EQ(world_row.size(), 6u) << lines[2];
  EXPECT_EQ(world_row[0], "1");
  EXPECT_EQ(world_row[1], row[1]);
  EXPECT_EQ(world_row[2], row[2]);
  EXPECT_EQ(world_row[5], "Ann");

  // The world's best played back, to the simulator's trace of the same run.
  const fs::path back = File("back.txt");
  Launch({"--replay", "world:1", "--trace", back.string()});
  EXPECT_EQ(Xdotool(server_.display_name(), {"key", "8"}), 0);
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(300000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));
  std::ofstream(File("sent.rec"), std::ios::binary) << recording_;
  ChildProcess sim;
  ASSERT_TRUE(sim.Start({SIXSHOT_SIM, "--script", File("sent.rec").string(), "--trace"}, {},
                        File("sim.txt"), File("sim_err.txt")));
  ASSERT_TRUE(sim.WaitForExit(120000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("sim_err.txt"));
  const std::vector<std::string> played = CompleteLines(ReadFile(back));
  EXPECT_GT(played.size(), 100u);
  EXPECT_EQ(played, CompleteLines(ReadFile(File("sim.txt"))));
  EXPECT_EQ(Run({"--replay", "world:2"}, "missing"), 2);
  EXPECT_NE(Err("missing").find("has no run at rank 2"), std::string::npos) << Err("missing");
}

TEST_F(WorldBoardEndToEnd, ARunSentWhileTheBoardIsDownArrivesOnceItIsBack) {
  StartBoard();
  const int port = board_.port();
  ASSERT_EQ(board_.Stop(), 0);
  ASSERT_EQ(Run({"--board", "http://127.0.0.1:" + std::to_string(port)}, "board"), 0);
  EXPECT_EQ(Run({"--submit", "1", "--name", "Bea"}, "submit"), 3) << Err("submit");
  EXPECT_NE(Out("submit").find("waits in the outbox"), std::string::npos) << Out("submit");
  std::vector<std::string> row = ScoresRow();
  ASSERT_GE(row.size(), 4u) << Out("scores");
  EXPECT_EQ(std::vector<std::string>(row.end() - 4, row.end()),
            (std::vector<std::string>{"waiting", "to", "be", "sent"}));
  const fs::path outbox = Kept() / "world-board-outbox";
  ASSERT_EQ(std::distance(fs::directory_iterator(outbox), fs::directory_iterator()), 1);

  // The board back on its address; the game, started, sends the run by itself.
  StartBoard(port);
  Launch({});
  EXPECT_TRUE(WaitUntil(60000, [&] { return fs::is_empty(outbox); }));
  EXPECT_EQ(Xdotool(server_.display_name(), {"key", "Escape"}), 0);
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  EXPECT_EQ(status, 0) << ReadFile(File("err.txt"));
  ASSERT_TRUE(WaitUntil(60000, [&] {
    const std::vector<board_client::BoardRun> world = World();
    return world.size() == 1 && world[0].player == "Bea";
  }));
  row = ScoresRow();
  ASSERT_GE(row.size(), 2u);
  EXPECT_EQ(row.back(), "#1");
}

}  // namespace
}  // namespace sixshot::testing

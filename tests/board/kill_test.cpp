// Nothing accepted is lost: runs are sent from many clients at once while the
// server (SQLite) is killed with SIGKILL at random moments and started again;
// every run answered 202 is stored once and ends verified once.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "board/sqlite_database.h"
#include "tests/board/board_support.h"
#include "tests/board/load.h"

namespace sixshot::board::testing {
namespace {

// Five rounds of load are each cut by SIGKILL, then a final start lets the load finish. The
// database file is then read directly to check that each accepted id is stored once, verified
// once, with the queue empty.
TEST(KillTest, EveryRunAnswered202SurvivesSigkillsOnceAndEndsVerified) {
  TempFolder folder;
  std::vector<std::string> recordings;
  // 300 short recordings of 6 segments, seeds 1000 to 1299, so all ids differ.
  for (int seed = 0; seed < 300; ++seed) recordings.push_back(MakeRecording(1000 + seed, 6));
  const std::vector<std::string> args = {
      "--listen", "127.0.0.1:0", "--database", "sqlite:" + folder / "board.db",
      "--rate",   "0",           "--lease",    "1"};
  Load load(recordings);
  std::mt19937 random(20240601);
  BoardProcess board;
  // Up to five rounds: start the server, send from 8 clients for 150 to 649 ms, SIGKILL it, then
  // join the clients. Requests left unanswered go back to be sent again.
  for (int round = 0; round < 5 && !load.Done(); ++round) {
    ASSERT_TRUE(board.Start(args, folder / "board")) << board.Errors();
    const int port = board.port();
    load.Start(8, [port](int) { return port; });
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 500));
    board.Kill();
    load.Stop();
  }
  ASSERT_TRUE(board.Start(args, folder / "board")) << board.Errors();
  const int port = board.port();
  load.Start(8, [port](int) { return port; });
  ASSERT_TRUE(WaitUntil(60000, [&] { return load.Done(); }));
  load.Stop();
  const std::set<std::string> accepted = load.accepted();
  EXPECT_EQ(accepted.size(), recordings.size());
  // A run stored just before a kill but not answered comes back 200 when sent again. At most 40
  // runs may go that way.
  EXPECT_GE(load.answered_202(), static_cast<int>(recordings.size()) - 40)
      << "most were answered 202 the first time";
  ASSERT_TRUE(AllVerified(
      accepted, [port] { return port; }, 60));
  EXPECT_EQ(board.Stop(), 0) << board.Errors();

  // Opened only after Stop, so the rows read are those the server left.
  SqliteDatabase sqlite(folder / "board.db");
  Database& db = sqlite;
  const std::vector<Row> runs = db.Query("SELECT id, status, verifications FROM runs");
  EXPECT_EQ(runs.size(), accepted.size());
  for (const Row& run : runs) {
    EXPECT_EQ(accepted.count(run.Text(0)), 1u) << run.Text(0);
    EXPECT_EQ(run.Text(1), "verified");
    EXPECT_EQ(run.Int(2), 1) << "verified once: " << run.Text(0);
  }
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM queue").at(0).Int(0), 0);
}

}  // namespace
}  // namespace sixshot::board::testing

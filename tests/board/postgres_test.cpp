// Past one machine: two servers and two verify-only processes on one real
// PostgreSQL (started by with_postgres.sh), under load from many clients,
// with a server and a verifier killed on the way; every run answered 202 is
// stored once and verified once, both servers show the same board, and a
// database that goes down is answered 503 until it is back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "board/postgres_database.h"
#include "tests/board/board_support.h"
#include "tests/board/load.h"

namespace sixshot::board::testing {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

TEST(Postgres, TwoServersAndTwoVerifiersShareOneBoardThroughKillsAndAnOutage) {
  const std::string uri = Env("SIXSHOT_BOARD_TEST_PG");
  if (uri.empty()) GTEST_SKIP() << "run under with_postgres.sh";
  TempFolder folder;
  const std::vector<std::string> common = {"--database", uri, "--rate", "0", "--lease", "2"};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), common.begin(), common.end());
    return args;
  };
  BoardProcess servers[2], verifiers[2];
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_TRUE(servers[i].Start(with({"--listen", "127.0.0.1:0", "--workers", "0"}),
                                 folder / ("server" + n)))
        << servers[i].Errors();
    ASSERT_TRUE(verifiers[i].Start(with({"--verify-only", "--workers", "1"}),
                                   folder / ("verifier" + n), false))
        << verifiers[i].Errors();
  }
  std::vector<std::string> recordings;
  for (int seed = 0; seed < 240; ++seed) recordings.push_back(MakeRecording(5000 + seed, 6));
  Load load(recordings);
  std::atomic<int> ports[2] = {servers[0].port(), servers[1].port()};
  auto port = [&ports](int client) { return ports[client % 2].load(); };
  load.Start(8, port);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  servers[0].Kill();
  verifiers[0].Kill();
  ASSERT_TRUE(
      servers[0].Start(with({"--listen", "127.0.0.1:0", "--workers", "0"}), folder / "server0"))
      << servers[0].Errors();
  ports[0] = servers[0].port();
  ASSERT_TRUE(WaitUntil(90000, [&] { return load.Done(); }));
  load.Stop();
  ASSERT_TRUE(
      verifiers[0].Start(with({"--verify-only", "--workers", "1"}), folder / "verifier0", false));
  const std::set<std::string> accepted = load.accepted();
  EXPECT_EQ(accepted.size(), recordings.size());
  ASSERT_TRUE(AllVerified(
      accepted, [&] { return ports[1].load(); }, 90));

  const Reply a = Request(ports[0], "GET", "/api/board?limit=100");
  const Reply b = Request(ports[1], "GET", "/api/board?limit=100");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, b.body) << "one board behind any server";
  EXPECT_EQ(nlohmann::json::parse(a.body)["total"], 8);
  {
    PostgresDatabase pg(uri);
    Database& db = pg;
    const std::vector<Row> runs = db.Query("SELECT id, status, verifications FROM runs");
    EXPECT_EQ(runs.size(), accepted.size());
    for (const Row& run : runs) {
      EXPECT_EQ(accepted.count(run.Text(0)), 1u);
      EXPECT_EQ(run.Text(1), "verified");
      EXPECT_EQ(run.Int(2), 1) << "verified once: " << run.Text(0);
    }
  }

  // The database goes down: 503 and a line in the log, then service again.
  ASSERT_EQ(std::system(Env("SIXSHOT_BOARD_TEST_PG_STOP").c_str()), 0);
  const Reply down = Request(ports[1], "GET", "/api/board");
  EXPECT_EQ(down.status, 503) << down.body;
  EXPECT_FALSE(down.retry_after.empty());
  EXPECT_NE(servers[1].Errors().find("database: postgresql:"), std::string::npos);
  ASSERT_EQ(std::system(Env("SIXSHOT_BOARD_TEST_PG_START").c_str()), 0);
  EXPECT_TRUE(
      WaitUntil(20000, [&] { return Request(ports[1], "GET", "/api/board").status == 200; }));
  for (BoardProcess& p : servers) EXPECT_EQ(p.Stop(), 0) << p.Errors();
  for (BoardProcess& p : verifiers) EXPECT_EQ(p.Stop(), 0) << p.Errors();
}

}  // namespace
}  // namespace sixshot::board::testing

// The world board's throughput, on loopback, bounded in count and time:
//   board_bench [--database DB] [--clients N] [--seconds S]
// starts sixshot-board on a free port of 127.0.0.1 (DB: sqlite in a
// temporary folder unless given), sends 400 runs from 8 clients (accepted
// submissions a second), waits for one verifying thread to prove them, reads
// the board with N clients for S seconds (reads a second, p50 and p99
// latency), then compares verifying in process with `sixshot-sim --verify`
// on the same recordings (frames a second).
#include <httplib.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "board/verifier.h"
#include "tests/board/board_support.h"
#include "tests/board/load.h"

using namespace sixshot::board;
using namespace sixshot::board::testing;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The keys of several recordings, end lines dropped, as one recording.
std::string RecordingOf(const std::string& recordings) {
  std::string keys;
  std::size_t at = 0;
  while (at < recordings.size()) {
    const std::size_t end = recordings.find('\n', at);
    const std::string line = recordings.substr(at, end - at + 1);
    if (line.rfind("#game ", 0) != 0 && line.rfind("#end ", 0) != 0) keys += line;
    at = end + 1;
  }
  return WithEndLines(keys);
}

void CompareVerifying(const char* what, const std::vector<std::string>& recordings,
                      const TempFolder& folder) {
  uint64_t frames = 0;
  auto start = Clock::now();
  for (const std::string& r : recordings) frames += VerifyRun(r, {}).frames.value_or(0);
  const double inside = Seconds(Clock::now() - start);
  std::string list;
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    const std::string path = folder / ("run" + std::to_string(i) + ".rec");
    std::ofstream(path) << recordings[i];
    list += " " + path;
  }
  const std::string command =
      "for f in" + list + "; do " SIXSHOT_SIM_PROGRAM " --verify $f >/dev/null || exit 1; done";
  start = Clock::now();
  const int status = std::system(command.c_str());
  const double outside = Seconds(Clock::now() - start);
  std::printf(
      "verifying %s, %llu frames: in process %.3f s (%.2f M frames/s); sixshot-sim "
      "--verify %.3f s (%.2f M frames/s, %zu processes)%s\n",
      what, static_cast<unsigned long long>(frames), inside, frames / inside / 1e6, outside,
      frames / outside / 1e6, recordings.size(), status == 0 ? "" : " FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  std::string database;
  int clients = 100;
  double seconds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--database")) database = argv[i + 1];
    if (!std::strcmp(argv[i], "--clients")) clients = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
  }
  TempFolder folder;
  if (database.empty()) database = "sqlite:" + folder / "board.db";
  std::vector<std::string> recordings;
  for (int seed = 0; seed < 400; ++seed) recordings.push_back(MakeRecording(9000 + seed, 12));

  BoardProcess board;
  if (!board.Start({"--listen", "127.0.0.1:0", "--database", database, "--rate", "0", "--workers",
                    "0", "--threads", std::to_string(clients + 8)},
                   folder / "board")) {
    std::fprintf(stderr, "board_bench: the server did not start: %s\n", board.Errors().c_str());
    return 1;
  }
  const int port = board.port();
  std::printf("database: %s\n", database.substr(0, database.find(':')).c_str());

  // Submissions: 400 runs from 8 clients, each stored durably before its 202.
  Load load(recordings);
  auto start = Clock::now();
  load.Start(8, [port](int) { return port; });
  while (!load.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  load.Stop();
  const double submit_seconds = Seconds(Clock::now() - start);
  std::printf("submissions: %d accepted in %.2f s: %.0f a second (8 clients)\n",
              load.answered_202(), submit_seconds, load.answered_202() / submit_seconds);

  // One verifying thread proves them (a verify-only process).
  BoardProcess verifier;
  start = Clock::now();
  verifier.Start({"--verify-only", "--workers", "1", "--database", database}, folder / "verifier",
                 false);
  if (!AllVerified(
          load.accepted(), [port] { return port; }, 300)) {
    std::fprintf(stderr, "board_bench: runs were not verified in 300 s\n");
    return 1;
  }
  std::printf("verified by one worker: %zu runs in %.2f s\n", load.accepted().size(),
              Seconds(Clock::now() - start));
  verifier.Stop();

  // Reads of the board's first page by `clients` clients at once, for `seconds`.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> readers;
  start = Clock::now();
  for (int c = 0; c < clients; ++c) {
    readers.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      while (!stop) {
        const auto t = Clock::now();
        auto r = client.Get("/api/board?limit=50");
        if (!r || r->status != 200) ++failures;
        latencies[static_cast<std::size_t>(c)].push_back(Seconds(Clock::now() - t) * 1000);
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (std::thread& t : readers) t.join();
  const double read_seconds = Seconds(Clock::now() - start);
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  std::printf(
      "board reads: %zu in %.2f s: %.0f a second (%d clients, %d failed); latency p50 "
      "%.2f ms, p99 %.2f ms\n",
      all.size(), read_seconds, all.size() / read_seconds, clients, failures.load(),
      all[all.size() / 2], all[all.size() * 99 / 100]);
  board.Stop();

  // Verifying in process (as a worker does) against the simulator, on the same recordings:
  // the 400 short runs above (where starting a process costs more than the replay), and six
  // long sessions of 60 games each.
  std::vector<std::string> long_runs;
  for (int seed = 0; seed < 6; ++seed) {
    std::string keys;
    for (int game = 0; game < 60; ++game) keys += MakeRecording(seed * 100 + game, 20);
    long_runs.push_back(RecordingOf(keys));
  }
  CompareVerifying("400 short runs", recordings, folder);
  CompareVerifying("6 long sessions", long_runs, folder);
  return 0;
}

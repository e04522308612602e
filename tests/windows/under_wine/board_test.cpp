// sixshot.exe under Wine and the real sixshot-board (the native one) on
// loopback, with SQLite in the test's folder: the board's address kept in
// %APPDATA%\Sixshot\settings.conf, a kept run sent over WinHTTP ending
// verified with the score the program's own table shows (the name and key
// kept beside the runs, the key never shown), --world printing it, and
// --replay world:1 playing it back to the Linux simulator's trace of the run;
// and an https board whose certificate is not trusted left unreached. The
// servers are stopped whatever happens (their processes are killed).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/board/board_support.h"
#include "tests/support/text_lines.h"
#include "tests/windows/under_wine/exe_under_wine.h"

namespace sixshot::testing {
namespace {

using board::testing::BoardProcess;
using board::testing::MakeRecording;
using board::testing::Reply;

constexpr char kRunName[] = "20260101-120000.rec";

// Lines as the program wrote them, Windows' line ends made plain.
std::vector<std::string> PlainLines(const std::string& text) {
  std::vector<std::string> lines = CompleteLines(text);
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

// A loopback port no one listens on now.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// Whether a server takes connections on that loopback port.
bool Listening(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

class BoardUnderWine : public ExeUnderWine {
 protected:
  void SetUp() override {
    ExeUnderWine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteArt(true);
    // The sounds too: a trace counts each one's starts, and sounds missing
    // would be counted as one.
    for (const char* sound :
         {data::kExplodeSoundFile, data::kShootSoundFile, data::kCollectSoundFile}) {
      fs::copy_file(fs::path(SIXSHOT_DATA_DIR) / sound, folder_ / data::kFolder / sound);
    }
    // The prefix made (on a first start) and its data folder emptied.
    ASSERT_EQ(Run(Wine({"--version"})), 0) << Errors();
    const std::vector<fs::path> app_data = AppDataFolders(Prefix());
    ASSERT_EQ(app_data.size(), 1u);
    kept_ = app_data[0] / "Sixshot";
    fs::remove_all(kept_);
    fs::create_directories(kept_);
    // A kept run: a recording the board proves, as the table keeps it.
    recording_ = MakeRecording(7, 6);
    std::ofstream(kept_ / kRunName, std::ios::binary) << recording_;
  }

  void StartBoard() {
    ASSERT_TRUE(board_.Start(
        {"--listen", "127.0.0.1:0", "--database", "sqlite:" + (folder_ / "board.db").string()},
        (folder_ / "board").string()))
        << board_.Errors();
  }

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(board_.port()); }
  std::vector<std::string> Out() const { return PlainLines(ReadFile(folder_ / "out.txt")); }

  // The kept run's row in --scores, split into fields.
  std::vector<std::string> ScoresRow() {
    EXPECT_EQ(Run(Wine({"--scores"})), 0) << Errors();
    for (const std::string& line : Out()) {
      if (line.find(kRunName) != std::string::npos) return Fields(line);
    }
    return {};
  }

  fs::path kept_;
  std::string recording_;
  BoardProcess board_;
};

TEST_F(BoardUnderWine, AKeptRunSentEndsVerifiedAndPlaysBackFromTheWorld) {
  StartBoard();
  ASSERT_EQ(Run(Wine({"--board", Address()})), 0) << Errors();
  EXPECT_NE(ReadFile(kept_ / "settings.conf").find("\nboard = " + Address() + "\n"),
            std::string::npos)
      << ReadFile(kept_ / "settings.conf");

  ASSERT_EQ(Run(Wine({"--submit", "1", "--name", "Wine"})), 0) << Errors();
  ASSERT_FALSE(Out().empty()) << Errors();
  EXPECT_EQ(Out()[0].rfind(std::string(kRunName) + " sent to the world board as Wine: ", 0), 0u)
      << Out()[0];
  // The name and its key kept beside the runs; the key never shown.
  const std::string conf = ReadFile(kept_ / "world-board.conf");
  const size_t at = conf.find("key = ");
  ASSERT_NE(at, std::string::npos) << "no key kept in " << kept_ / "world-board.conf";
  EXPECT_EQ(ReadFile(folder_ / "out.txt").find(conf.substr(at + 6, 64)), std::string::npos);

  // Verified, with the score its own table shows.
  std::vector<std::string> row;
  ASSERT_TRUE(WaitUntil(90000,
                        [&] {
                          row = ScoresRow();
                          return !row.empty() && row.back() == "#1";
                        }))
      << ReadFile(folder_ / "out.txt") << Errors();
  ASSERT_GE(row.size(), 3u);
  EXPECT_EQ(row[row.size() - 2], "verified");
  const Reply board = board::testing::Request(board_.port(), "GET", "/api/board");
  ASSERT_EQ(board.status, 200) << board.body;
  const nlohmann::json runs = nlohmann::json::parse(board.body, nullptr, false)["runs"];
  ASSERT_TRUE(runs.is_array() && runs.size() == 1u) << board.body;
  EXPECT_EQ(runs[0]["player"], "Wine");
  EXPECT_EQ(runs[0]["status"], "verified");
  EXPECT_EQ(runs[0]["score"].dump(), row[1]);

  // The world's table, as the program prints it.
  ASSERT_EQ(Run(Wine({"--world"})), 0) << Errors();
  const std::vector<std::string> lines = Out();
  ASSERT_EQ(lines.size(), 3u) << ReadFile(folder_ / "out.txt");
  EXPECT_EQ(lines[0], "The world board at " + Address());
  const std::vector<std::string> world_row = Fields(lines[2]);
  ASSERT_FALSE(world_row.empty());
  EXPECT_EQ(world_row.front(), "1");
  EXPECT_EQ(world_row[1], row[1]);
  EXPECT_EQ(world_row.back(), "Wine");

  // The world's best fetched and played back (at 8x), to the Linux
  // simulator's trace of the run sent.
  // Wine reads a test's arguments in the C locale: the trace goes to a
  // folder whose name is plain ASCII.
  const fs::path back =
      fs::path(::testing::TempDir()) / ("sixshot_world_trace_" + std::to_string(getpid()) + ".txt");
  fs::remove(back);
  Launch({"SDL_AUDIODRIVER=dummy"}, Wine({"--replay", "world:1", "--trace", WindowsPath(back)}));
  const unsigned long prompt_window = window_;
  Key("n");
  FindGameWindow(prompt_window);
  Focus();
  Key("8");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(120000, status)) << Errors();
  ASSERT_EQ(status, 0) << Errors();
  std::ofstream(folder_ / "sent.rec", std::ios::binary) << recording_;
  ChildProcess sim;
  ASSERT_TRUE(sim.Start({SIXSHOT_SIM, "--script", (folder_ / "sent.rec").string(), "--trace"}, {},
                        (folder_ / "sim.txt").string(), (folder_ / "sim_err.txt").string()));
  ASSERT_TRUE(sim.WaitForExit(120000, status));
  ASSERT_EQ(status, 0) << ReadFile(folder_ / "sim_err.txt");
  const std::vector<std::string> played = PlainLines(ReadFile(back));
  const std::vector<std::string> simulated = PlainLines(ReadFile(folder_ / "sim.txt"));
  EXPECT_GT(played.size(), 100u);
  size_t same = 0;
  while (same < played.size() && same < simulated.size() && played[same] == simulated[same]) {
    ++same;
  }
  EXPECT_TRUE(played == simulated)
      << "the playback's trace (" << played.size() << " lines) leaves the simulator's ("
      << simulated.size() << ") at line " << same + 1 << ": "
      << (same < played.size() ? played[same] : "(its end)") << " | "
      << (same < simulated.size() ? simulated[same] : "(its end)");
  fs::remove(back);
}

// An https board whose certificate nothing on the system vouches for (one
// made here, served by openssl on loopback) is not reached, and the line
// says why.
TEST_F(BoardUnderWine, ABoardWhoseCertificateIsNotTrustedIsNotReached) {
  if (!OnPath("openssl")) GTEST_SKIP() << "no openssl on this machine";
  const std::string key = (folder_ / "key.pem").string(), cert = (folder_ / "cert.pem").string();
  ChildProcess make;
  int status = -1;
  ASSERT_TRUE(make.Start({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                          key, "-out", cert, "-subj", "/CN=127.0.0.1", "-days", "2"},
                         {}, "", (folder_ / "openssl.err").string()));
  ASSERT_TRUE(make.WaitForExit(30000, status));
  ASSERT_EQ(status, 0) << ReadFile(folder_ / "openssl.err");
  const int port = FreeLoopbackPort();
  ChildProcess server;
  ASSERT_TRUE(server.Start({"openssl", "s_server", "-quiet", "-www", "-accept",
                            "127.0.0.1:" + std::to_string(port), "-key", key, "-cert", cert},
                           {}, (folder_ / "s_server.out").string(),
                           (folder_ / "s_server.err").string()));
  ASSERT_TRUE(WaitUntil(10000, [&] { return Listening(port) || !server.running(); }))
      << ReadFile(folder_ / "s_server.err");
  ASSERT_TRUE(server.running()) << ReadFile(folder_ / "s_server.err");

  ASSERT_EQ(Run(Wine({"--board", "https://127.0.0.1:" + std::to_string(port)})), 0) << Errors();
  EXPECT_NE(Run(Wine({"--world"})), 0);
  EXPECT_NE(Errors().find("could not connect to 127.0.0.1:" + std::to_string(port) + ": "),
            std::string::npos)
      << Errors();
  EXPECT_NE(Errors().find("certificate is not trusted"), std::string::npos) << Errors();
}

}  // namespace
}  // namespace sixshot::testing

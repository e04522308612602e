// The real sixshot-board on loopback with an SQLite board: what reaches it
// over the wire (bodies too large or cut short, slow senders, floods from one
// address), the page's files beside the API, a database that fills up, and
// the board served throughout.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/board/board_support.h"

namespace sixshot::board::testing {
namespace {

using Json = nlohmann::json;

// A raw connection to the server, for what no well-behaved client sends.
class Socket {
 public:
  explicit Socket(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    timeval t{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  }
  ~Socket() { close(fd_); }
  bool connected() const { return connected_; }
  bool Send(const std::string& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  void ShutWrite() { shutdown(fd_, SHUT_WR); }
  // Everything until the server closes the connection (or 10 s pass).
  std::string ReadAll() {
    std::string all;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd_, buffer, sizeof buffer, 0)) > 0)
      all.append(buffer, static_cast<size_t>(n));
    return all;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

class ServerTest : public ::testing::Test {
 protected:
  void StartBoard(std::vector<std::string> extra = {}) {
    std::ofstream(folder_ / "token") << "admin-token-0123456789\n";
    std::vector<std::string> args = {
        "--listen",           "127.0.0.1:0",     "--database",     "sqlite:" + folder_ / "board.db",
        "--admin-token-file", folder_ / "token", "--read-timeout", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_TRUE(board_.Start(args, folder_ / "board")) << board_.Errors();
  }
  bool BoardServes() {
    const Reply r = Request(board_.port(), "GET", "/api/board");
    return r.status == 200 && Json::accept(r.body);
  }

  TempFolder folder_;
  BoardProcess board_;
};

TEST_F(ServerTest, WhatComesOverTheWireIsLimitedBeforeItIsRead) {
  StartBoard({"--rate", "0"});
  const Reply sent = Request(board_.port(), "POST", "/api/runs",
                             SubmitBody("Ann", "key-of-ann-0123456789", MakeRecording(1)));
  ASSERT_EQ(sent.status, 202) << sent.body;

  {  // A body announced at 100 MB is refused on its headers.
    Socket s(board_.port());
    ASSERT_TRUE(s.connected());
    s.Send("POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n{");
    const std::string answer = s.ReadAll();
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
  }
  {  // A body cut short, the connection closed.
    Socket s(board_.port());
    s.Send("POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n{\"player\":");
    s.ShutWrite();
    s.ReadAll();
  }
  {  // Headers that never end are refused.
    Socket s(board_.port());
    s.Send("GET /api/board HTTP/1.1\r\n" + std::string(20000, 'X'));
    s.ReadAll();
  }
  {  // Slow senders hold a connection each until their time runs out; the board is served.
    std::vector<std::unique_ptr<Socket>> slow;
    for (int i = 0; i < 8; ++i) {
      slow.push_back(std::make_unique<Socket>(board_.port()));
      slow.back()->Send("POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{");
    }
    EXPECT_TRUE(BoardServes());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(slow[0]->ReadAll().find("HTTP/1.1 2"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8))
        << "closed after the read timeout";
  }
  const Reply outside = Request(board_.port(), "GET", "/api/../../etc/passwd");
  EXPECT_EQ(outside.status, 404);
  EXPECT_TRUE(Json::accept(outside.body)) << outside.body;
  const Reply page = Request(board_.port(), "GET", "/index.html");
  EXPECT_EQ(page.status, 404) << "no page given";
  EXPECT_TRUE(BoardServes());
  EXPECT_EQ(board_.Stop(), 0) << board_.Errors();
}

TEST_F(ServerTest, OneAddressSendingTooFastIsToldToWait) {
  StartBoard({"--rate", "2"});
  int limited = 0;
  std::string retry;
  for (int i = 0; i < 12; ++i) {
    const Reply r = Request(board_.port(), "GET", "/api/board");
    if (r.status == 429) {
      ++limited;
      retry = r.retry_after;
      EXPECT_EQ(Json::parse(r.body)["error"], "too many requests from this address");
    }
  }
  EXPECT_GT(limited, 0);
  EXPECT_FALSE(retry.empty());
}

TEST_F(ServerTest, ThePagesFilesAreServedBesideTheApiOnOneOrigin) {
  std::filesystem::create_directories(folder_.path() / "page");
  std::ofstream(folder_ / "page/index.html") << "<!doctype html><title>Sixshot</title>";
  std::ofstream(folder_ / "page/sixshot.wasm") << "\0asm";
  std::ofstream(folder_ / "secret.txt") << "not served";
  StartBoard({"--page", folder_ / "page", "--rate", "0"});
  httplib::Client client("127.0.0.1", board_.port());
  auto index = client.Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_NE(index->body.find("Sixshot"), std::string::npos);
  auto wasm = client.Get("/sixshot.wasm");
  ASSERT_TRUE(wasm);
  EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
  EXPECT_EQ(Request(board_.port(), "GET", "/../secret.txt").status / 100, 4);
  EXPECT_EQ(Request(board_.port(), "GET", "/%2e%2e/secret.txt").status / 100, 4);
  EXPECT_TRUE(BoardServes());
}

TEST_F(ServerTest, AFullDatabaseAnswers503AndTheServerGoesOn) {
  // The server inherits a file size limit: the database cannot grow past 1 MiB.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1 << 20;
  setrlimit(RLIMIT_FSIZE, &small);
  StartBoard({"--rate", "0", "--workers", "0"});
  setrlimit(RLIMIT_FSIZE, &old);
  int full = 0;
  for (int seed = 1; seed < 40 && full == 0; ++seed) {
    // Runs padded with comments to 200 KB each.
    std::string padded;
    for (int line = 0; line < 50; ++line) padded += "#" + std::string(4000, 'p') + "\n";
    padded += MakeRecording(seed);
    const Reply r = Request(board_.port(), "POST", "/api/runs",
                            SubmitBody("Ann", "key-of-ann-0123456789", padded));
    if (r.status == 503) {
      ++full;
      EXPECT_EQ(Json::parse(r.body)["error"], "the database is unavailable; try again later");
    } else {
      EXPECT_EQ(r.status, 202) << r.body;
    }
  }
  EXPECT_EQ(full, 1);
  EXPECT_TRUE(BoardServes());
  EXPECT_NE(board_.Errors().find("database: sqlite:"), std::string::npos) << board_.Errors();
}

}  // namespace
}  // namespace sixshot::board::testing

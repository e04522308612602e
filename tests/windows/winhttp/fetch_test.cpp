// Fetch on WinHTTP (run under Wine) against a loopback server of the test's
// own: what it sends (method, path and query, type, body), what it gives
// back (status, Retry-After, a body read whole over many reads), and the one
// line of each fault: nothing listening, a server that never answers (within
// the time given), an answer past the bound, an address it does not take. A
// redirection is an answer like any other, not followed.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "board_client/http.h"

namespace sixshot::board_client {
namespace {

using Clock = std::chrono::steady_clock;

// Serves the connections made to it, one at a time: reads each request
// whole, then writes `answer` and closes (or, silent, holds the connection
// without a word until it is stopped).
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string answer, bool silent = false)
      : answer_(std::move(answer)), silent_(silent) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no loopback server: " << WSAGetLastError();
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stopping_ = true;
    closesocket(listener_);  // ends the wait in accept
    if (thread_.joinable()) thread_.join();
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The last request read, head and body.
  const std::string& request() const { return request_; }

 private:
  void Serve() {
    for (;;) {
      const SOCKET connection = accept(listener_, nullptr, nullptr);
      if (connection == INVALID_SOCKET) return;
      request_ = ReadRequest(connection);
      if (silent_) {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        for (size_t sent = 0; sent < answer_.size();) {
          const int n = send(connection, answer_.data() + sent,
                             int(std::min<size_t>(answer_.size() - sent, 1 << 16)), 0);
          if (n <= 0) break;
          sent += size_t(n);
        }
        shutdown(connection, SD_SEND);
      }
      closesocket(connection);
    }
  }

  // The head, then as many bytes as its Content-Length says.
  static std::string ReadRequest(SOCKET connection) {
    std::string text;
    char buffer[4096];
    size_t wanted = std::string::npos;
    while (text.size() < wanted) {
      const int n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      text.append(buffer, size_t(n));
      const size_t head_end = text.find("\r\n\r\n");
      if (wanted == std::string::npos && head_end != std::string::npos) {
        std::string head = text.substr(0, head_end);
        for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        const size_t at = head.find("\r\ncontent-length:");
        wanted = head_end + 4 + (at == std::string::npos ? 0 : std::stoul(head.substr(at + 17)));
      }
    }
    return text;
  }

  std::string answer_;
  bool silent_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::string request_;
};

std::string Answer(const std::string& status_line, const std::string& headers,
                   const std::string& body) {
  return "HTTP/1.1 " + status_line + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

class FetchOnWinHttp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  }
  static void TearDownTestSuite() { WSACleanup(); }
};

TEST_F(FetchOnWinHttp, SendsTheRequestAndReadsTheAnswer) {
  // A body long enough to come in many reads, with every byte value.
  std::string long_body;
  for (int i = 0; i < 3 << 20; ++i) long_body += char(i * 7 + i / 251);
  const struct {
    const char* name;
    std::string method, path, type, body;  // sent
    std::string answer;
    int status;
    std::string retry_after, answer_body;  // read back
  } cases[] = {
      {"a run sent", "POST", "/api/runs", "application/json", "{\"player\":\"ann\"}",
       Answer("202 Accepted", "Content-Type: application/json\r\n", "{\"id\":1}"), 202, "",
       "{\"id\":1}"},
      {"the table, with a query", "GET", "/api/board?limit=20&from=1", "", "",
       Answer("200 OK", "", long_body), 200, "", long_body},
      {"too many requests", "POST", "/api/runs", "application/json", "{}",
       Answer("429 Too Many Requests", "Retry-After: 7\r\n", "{\"error\":\"slow down\"}"), 429, "7",
       "{\"error\":\"slow down\"}"},
      {"moved, not followed", "GET", "/api/board", "", "",
       Answer("302 Found", "Location: http://127.0.0.1:1/elsewhere\r\n", ""), 302, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.answer);
    const HttpAnswer got = Fetch(c.method, server.url(c.path), c.type, c.body, 20);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.retry_after, c.retry_after);
    EXPECT_TRUE(got.body == c.answer_body) << got.body.size() << " bytes read";
    const std::string& request = server.request();
    EXPECT_EQ(request.rfind(c.method + " " + c.path + " HTTP/1.1\r\n", 0), 0u) << request;
    if (!c.type.empty()) {
      EXPECT_NE(request.find("\r\nContent-Type: " + c.type + "\r\n"), std::string::npos) << request;
    }
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), c.body);
  }
}

TEST_F(FetchOnWinHttp, EachFaultIsOneLineAndNoAnswer) {
  // A port nothing listens on: one a server had a moment ago.
  int closed_port = 0;
  { closed_port = LoopbackServer("").port(); }
  const std::string closed = "http://127.0.0.1:" + std::to_string(closed_port) + "/api/board";
  LoopbackServer too_long(Answer("200 OK", "", std::string((16 << 20) + 1, 'x')));
  const struct {
    const char* name;
    std::string url;
    std::string error;  // the start of the line
  } cases[] = {
      {"nothing listening", closed,
       "GET " + closed + ": could not connect to 127.0.0.1:" + std::to_string(closed_port) + ": "},
      {"an answer past the bound", too_long.url("/api/runs/1/recording"),
       "GET " + too_long.url("/api/runs/1/recording") + ": the answer is longer than 16 MiB"},
      {"not the web", "ftp://127.0.0.1/board", "GET ftp://127.0.0.1/board: not an http"},
      {"not an address", "board", "GET board: not an http"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpAnswer got = Fetch("GET", c.url, "", "", 20);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.error.rfind(c.error, 0), 0u) << got.error;
    EXPECT_EQ(got.error.find('\n'), std::string::npos) << got.error;
  }
}

TEST_F(FetchOnWinHttp, AServerThatNeverAnswersIsLeftWhenTheTimeIsUp) {
  LoopbackServer server("", true);
  const auto started = Clock::now();
  const HttpAnswer got = Fetch("POST", server.url("/api/runs"), "application/json", "{}", 2);
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  EXPECT_EQ(got.status, 0);
  EXPECT_NE(
      got.error.find("127.0.0.1:" + std::to_string(server.port()) + " did not answer in time"),
      std::string::npos)
      << got.error;
  // The time given is the whole request's, not each step's; well short of
  // the time-out of the test itself.
  EXPECT_LT(seconds, 10.0);
}

}  // namespace
}  // namespace sixshot::board_client

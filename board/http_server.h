// The board's HTTP side, on cpp-httplib: limits every request before its
// body is read (size, rate per address, a timeout for silent senders), hands
// /api/ to the Api, serves the web page's files, and answers every fault
// with one JSON line.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/api.h"

namespace httplib {
class Server;
}

namespace sixshot::board {

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string page_dir;
  double rate = 20;
  int threads = 32;
  int read_timeout = 5;
  std::size_t max_body = std::size_t{9} << 20;  // a 4 MiB recording, escaped as JSON
};

class HttpServer {
 public:
  HttpServer(Api& api, HttpOptions options);
  ~HttpServer();
  // Binds the address; false with `error` if it cannot. Then port() is the
  // port bound (the one chosen, for port 0).
  bool Bind(std::string& error);
  int port() const { return port_; }
  // Serves until Stop() (from another thread or a signal's thread).
  void Serve();
  void Stop();

 private:
  Api& api_;
  HttpOptions options_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
};

}  // namespace sixshot::board

// sixshot-board's command line.
#pragma once

#include <cstdint>
#include <string>

namespace sixshot::board {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (the address printed says which)
  std::string database = "sqlite:sixshot-board.db";
  std::string page_dir;  // empty: no page
  int workers = 1;       // verifying threads; 0 serves without verifying
  bool verify_only = false;
  bool reverify = false;
  std::string admin_token_file;
  uint64_t max_frames = 10'000'000;
  double verify_seconds = 60;
  int lease = 300;  // seconds before a claim whose verifier died is taken again
  int64_t hourly_frames = 200'000'000;
  double rate = 20;  // requests per second per address; 0: no limit
  int threads = 32;  // HTTP connections served at once
  int connections = 8;
  int read_timeout = 5;
  bool help = false;
  bool version = false;
};

extern const char kUsage[];

// Returns false with one line in `error` for bad arguments.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

}  // namespace sixshot::board

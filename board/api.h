// The board's JSON API, apart from HTTP: a request in, a response out. The
// HTTP server (http_server.h) and the fuzz target feed it; docs/board.md
// lists what it answers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "board/store.h"

namespace sixshot::board {

struct ApiRequest {
  std::string method;  // GET, POST, DELETE, ...
  std::string path;    // decoded, without the query
  std::multimap<std::string, std::string> query;
  std::string body;
  std::string authorization;  // the Authorization header
  std::string address;        // the client's address
};

struct ApiResponse {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  int64_t retry_after = 0;  // seconds, for 429 and 503
};

struct ApiLimits {
  std::size_t max_recording_bytes = std::size_t{4} << 20;
  uint64_t max_frames = 10'000'000;
  // Frames of runs one address may have queued for verifying in an hour.
  int64_t hourly_frames = 200'000'000;
  int64_t max_page = 100;
};

class Api {
 public:
  // `admin_token` empty: no one may remove runs. `queued` is called after a
  // run is stored, so a verifier can start on it.
  Api(Store& store, ApiLimits limits, std::string admin_token, std::function<void()> queued = {});
  ApiResponse Handle(const ApiRequest& request);

 private:
  ApiResponse Route(const ApiRequest& request);
  ApiResponse Submit(const ApiRequest& request);
  ApiResponse Board(const ApiRequest& request);
  ApiResponse Player(const std::string& name);
  ApiResponse RunById(const std::string& id, bool recording);
  ApiResponse Remove(const ApiRequest& request, const std::string& id);

  Store& store_;
  ApiLimits limits_;
  std::string admin_token_;
  std::function<void()> queued_;
};

// An error answer: {"error": why}.
ApiResponse ErrorResponse(int status, const std::string& why);

}  // namespace sixshot::board

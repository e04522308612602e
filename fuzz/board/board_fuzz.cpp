// The board's request handling on outside bytes: the input is a method's
// initial (G, P, D or another), a path up to the first line end, and the body
// after it, handled by the API on an in-memory board. Every answer must be
// one JSON line (or a stored recording), whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "board/api.h"
#include "board/connection_pool.h"
#include "board/sqlite_database.h"

namespace {

sixshot::board::Api& TheApi() {
  using namespace sixshot::board;
  static ConnectionPool pool([] { return std::make_unique<SqliteDatabase>(":memory:"); }, 1);
  static Store store(pool);
  static Api* api = [] {
    store.Migrate();
    ApiLimits limits;
    limits.hourly_frames = INT64_MAX / 4;
    return new Api(store, limits, "fuzz-admin-token-0123456789");
  }();
  return *api;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  sixshot::board::ApiRequest request;
  switch (input[0]) {
    case 'G':
      request.method = "GET";
      break;
    case 'P':
      request.method = "POST";
      break;
    case 'D':
      request.method = "DELETE";
      request.authorization = "Bearer fuzz-admin-token-0123456789";
      break;
    default:
      request.method = "PUT";
  }
  const std::size_t end = input.find('\n', 1);
  request.path = input.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  if (end != std::string::npos) request.body = input.substr(end + 1);
  request.address = "127.0.0.1";
  const sixshot::board::ApiResponse response = TheApi().Handle(request);
  if (response.status < 200 || response.status > 503) std::abort();
  if (response.content_type == "application/json" && !nlohmann::json::accept(response.body)) {
    std::abort();
  }
  return 0;
}

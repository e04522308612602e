/*
 * Turns an ApiRequest into an ApiResponse with no HTTP involved. Handle wraps Route, which matches
 * the path and method and hands off to one handler per resource. Each handler reads from the Store
 * and writes JSON through RunJson and JsonText. Bad paths, methods, ids and query numbers are
 * answered with ErrorResponse before the store is touched. A DatabaseError thrown anywhere below
 * Route becomes one 503 with a retry hint, and other exceptions pass on to the caller.
 */
#include "board/api.h"

#include <cstdio>
#include <string_view>

#include "board/clock.h"
#include "board/names.h"
#include "board/run_json.h"
#include "board/secrets.h"

namespace sixshot::board {
namespace {

constexpr std::string_view kRuns = "/api/runs/";
constexpr std::string_view kPlayers = "/api/players/";
constexpr int64_t kDefaultPage = 50;
constexpr int64_t kMaxOffset = 1'000'000'000;

// An id passes only if it has exactly 64 characters, each 0-9 or lower-case a-f; any upper-case
// hex digit makes it fail.
bool IsRunId(std::string_view id) {
  if (id.size() != 64) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A query parameter of plain digits within [low, high], or `fallback` if absent.
bool Number(const ApiRequest& r, const std::string& key, int64_t low, int64_t high,
            int64_t fallback, int64_t& out, std::string& why) {
  // When the key appears more than once in the multimap, only the one entry that find returns is
  // read.
  const auto it = r.query.find(key);
  if (it == r.query.end()) {
    out = fallback;
    return true;
  }
  const std::string& text = it->second;
  int64_t value = 0;
  // At most 10 digits keeps the running value far below int64 overflow. For example, limit=0250
  // parses to 250 and is then refused against a max_page of 100, while an empty limit= or limit=-1
  // fails here.
  bool ok = !text.empty() && text.size() <= 10;
  for (const char c : text) {
    if (c < '0' || c > '9') ok = false;
    if (ok) value = value * 10 + (c - '0');
  }
  if (!ok || value < low || value > high) {
    why = key + " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  out = value;
  return true;
}

}  // namespace

ApiResponse ErrorResponse(int status, const std::string& why) {
  return {status, JsonText({{"error", why}}), "application/json", 0};
}

Api::Api(Store& store, ApiLimits limits, std::string admin_token, std::function<void()> queued)
    : store_(store),
      limits_(limits),
      admin_token_(std::move(admin_token)),
      queued_(std::move(queued)) {}

ApiResponse Api::Handle(const ApiRequest& request) {
  try {
    return Route(request);
  } catch (const DatabaseError& e) {
    // Only database faults become an answer here. The path is cut to 80 characters so that each
    // log line stays bounded.
    std::fprintf(stderr, "sixshot-board: %s %s: database: %s\n", request.method.c_str(),
                 request.path.substr(0, 80).c_str(), e.what());
    ApiResponse response = ErrorResponse(503, "the database is unavailable; try again later");
    response.retry_after = 5;
    return response;
  }
}

ApiResponse Api::Route(const ApiRequest& r) {
  const std::string_view path = r.path;
  // HEAD is served like GET by every read route.
  const bool get = r.method == "GET" || r.method == "HEAD";
  if (path == "/api/runs") {
    if (r.method == "POST") return Submit(r);
    return ErrorResponse(405, "runs are sent with POST");
  }
  if (path == "/api/board") {
    if (get) return Board(r);
    return ErrorResponse(405, "the board is read with GET");
  }
  if (path.substr(0, kPlayers.size()) == kPlayers) {
    if (!get) return ErrorResponse(405, "players are read with GET");
    return Player(std::string(path.substr(kPlayers.size())));
  }
  if (path.substr(0, kRuns.size()) == kRuns) {
    std::string_view id = path.substr(kRuns.size());
    bool recording = false;
    // A run path has only two shapes: /api/runs/<id> and /api/runs/<id>/recording. The tail from
    // the first slash must equal /recording exactly, so /api/runs/<id>/recording/ or
    // /api/runs/<id>/x gives 404.
    if (const std::size_t slash = id.find('/'); slash != std::string_view::npos) {
      if (id.substr(slash) != "/recording") return ErrorResponse(404, "no such path");
      recording = true;
      id = id.substr(0, slash);
    }
    if (!IsRunId(id)) return ErrorResponse(404, "a run's id is 64 lower-case hexadecimal digits");
    // DELETE applies only to the run itself; a DELETE on its recording falls through to the 405
    // below.
    if (r.method == "DELETE" && !recording) return Remove(r, std::string(id));
    if (!get) return ErrorResponse(405, "runs are read with GET");
    return RunById(std::string(id), recording);
  }
  return ErrorResponse(404, "no such path");
}

ApiResponse Api::Board(const ApiRequest& r) {
  int64_t limit = 0;
  int64_t offset = 0;
  std::string why;
  if (!Number(r, "limit", 1, limits_.max_page, kDefaultPage, limit, why) ||
      !Number(r, "offset", 0, kMaxOffset, 0, offset, why)) {
    return ErrorResponse(400, why);
  }
  int64_t total = 0;
  nlohmann::json runs = nlohmann::json::array();
  for (const RunRecord& run : store_.Board(limit, offset, total)) runs.push_back(RunJson(run));
  return {200, JsonText({{"runs", runs}, {"total", total}}), "application/json", 0};
}

ApiResponse Api::Player(const std::string& given) {
  const Name name = CheckName(given);
  if (!name.ok) return ErrorResponse(404, "no such player: " + name.why);
  std::string held;
  // The lookup uses the folded name, and held receives the name as the store keeps it, which is
  // what the answer shows instead of the spelling asked for.
  const auto runs = store_.PlayerRuns(name.fold, held);
  if (!runs) return ErrorResponse(404, "no such player");
  nlohmann::json list = nlohmann::json::array();
  for (const RunRecord& run : *runs) list.push_back(RunJson(run));
  return {200, JsonText({{"player", held}, {"runs", list}}), "application/json", 0};
}

ApiResponse Api::RunById(const std::string& id, bool recording) {
  if (recording) {
    const std::optional<std::string> text = store_.Recording(id);
    if (!text) return ErrorResponse(404, "no such run");
    return {200, *text, "text/plain; charset=utf-8", 0};
  }
  const std::optional<RunRecord> run = store_.Run(id);
  if (!run) return ErrorResponse(404, "no such run");
  return {200, JsonText(RunJson(*run)), "application/json", 0};
}

ApiResponse Api::Remove(const ApiRequest& r, const std::string& id) {
  constexpr std::string_view kBearer = "Bearer ";
  if (admin_token_.empty()) return ErrorResponse(403, "this server has no admin token");
  const std::string_view given = r.authorization;
  // The header must begin with "Bearer " exactly, and only the rest is compared with the token
  // through SameSecret.
  if (given.substr(0, kBearer.size()) != kBearer ||
      !SameSecret(given.substr(kBearer.size()), admin_token_)) {
    return ErrorResponse(401, "a run is removed with the admin token (Authorization: Bearer)");
  }
  // Remove is given the current time in microseconds. The run is then read back so that the answer
  // shows its state after removal, and a run missing on that read is also a 404.
  if (!store_.Remove(id, NowMicroseconds())) return ErrorResponse(404, "no such run");
  const std::optional<RunRecord> run = store_.Run(id);
  if (!run) return ErrorResponse(404, "no such run");
  return {200, JsonText(RunJson(*run)), "application/json", 0};
}

}  // namespace sixshot::board

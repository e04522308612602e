#include "board_client/api.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board_client/json.h"

namespace sixshot::board_client {
namespace {

constexpr int kLongestWait = 24 * 60 * 60;

std::string Text(const Json& object, const char* name) {
  const Json* value = object.Find(name);
  return value != nullptr && value->Is(Json::Kind::kString) ? value->text : std::string();
}

// A whole number, or `none` for null or a missing member. False for any
// other value.
bool Whole(const Json& object, const char* name, int64_t none, int64_t& out) {
  const Json* value = object.Find(name);
  out = none;
  if (value == nullptr || value->Is(Json::Kind::kNull)) return true;
  if (!value->Is(Json::Kind::kNumber) || value->number != std::floor(value->number) ||
      std::fabs(value->number) > 9.0e15) {
    return false;
  }
  out = static_cast<int64_t>(value->number);
  return true;
}

bool ReadRun(const Json& object, BoardRun& run, std::string& error) {
  if (!object.Is(Json::Kind::kObject)) {
    error = "a run is not an object";
    return false;
  }
  run.id = Text(object, "id");
  run.player = Text(object, "player");
  run.status = Text(object, "status");
  run.reason = Text(object, "reason");
  run.verified = Text(object, "verified");
  if (run.id.empty() ||
      !(run.status == "pending" || run.status == "verified" || run.status == "rejected")) {
    error = "a run without an id or a known status";
    return false;
  }
  if (!Whole(object, "score", -1, run.score) || !Whole(object, "level", -1, run.level) ||
      !Whole(object, "rank", 0, run.rank)) {
    error = "a run's score, level or rank is not a whole number";
    return false;
  }
  return true;
}

// The answer's body as a JSON object, or false with one line.
bool ReadObject(const HttpAnswer& answer, Json& object, std::string& error) {
  std::string fault;
  if (!ReadJson(answer.body, object, fault)) {
    error = "the board's answer is not JSON: " + fault;
    return false;
  }
  if (!object.Is(Json::Kind::kObject)) {
    error = "the board's answer is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace

std::string SubmitBody(const std::string& player, const std::string& key,
                       const std::string& recording) {
  return "{\"player\": " + JsonString(player) + ", \"key\": " + JsonString(key) +
         ", \"recording\": " + JsonString(recording) + "}";
}

std::string FaultLine(const HttpAnswer& answer) {
  if (answer.status == 0) return answer.error.empty() ? "no answer" : answer.error;
  Json object;
  std::string ignored;
  if (ReadJson(answer.body, object, ignored) && object.Is(Json::Kind::kObject)) {
    const std::string line = Text(object, "error");
    if (!line.empty()) return line;
  }
  return "the board answered " + std::to_string(answer.status);
}

int RetryAfterSeconds(const std::string& header) {
  int seconds = 0;
  const auto [end, fault] = std::from_chars(header.data(), header.data() + header.size(), seconds);
  if (header.empty() || fault != std::errc() || end != header.data() + header.size() ||
      seconds < 0) {
    return fault == std::errc::result_out_of_range ? kLongestWait : 0;
  }
  return std::min(seconds, kLongestWait);
}

SendAnswer ReadSendAnswer(const HttpAnswer& answer) {
  SendAnswer out;
  out.retry_after = RetryAfterSeconds(answer.retry_after);
  if (answer.status == 200 || answer.status == 202) {
    Json object;
    std::string error;
    if (ReadObject(answer, object, error)) {
      if (answer.status == 202) {
        out.run.id = Text(object, "id");
        out.run.status = Text(object, "status");
        if (!out.run.id.empty()) {
          out.sent = Sent::kStored;
          return out;
        }
        error = "the board's answer names no run";
      } else if (ReadRun(object, out.run, error)) {
        out.sent = Sent::kThere;
        return out;
      }
    }
    out.line = error;  // sent again later: a board that answers so may be mended
    return out;
  }
  out.line = FaultLine(answer);
  if (answer.status == 400 || answer.status == 403 || answer.status == 413) {
    out.sent = Sent::kRefused;
  }
  return out;
}

bool ReadRunAnswer(const HttpAnswer& answer, BoardRun& run, std::string& error) {
  if (answer.status != 200) {
    error = FaultLine(answer);
    return false;
  }
  Json object;
  return ReadObject(answer, object, error) && ReadRun(object, run, error);
}

bool ReadBoardAnswer(const HttpAnswer& answer, std::vector<BoardRun>& runs, std::string& error) {
  runs.clear();
  if (answer.status != 200) {
    error = FaultLine(answer);
    return false;
  }
  Json object;
  if (!ReadObject(answer, object, error)) return false;
  const Json* list = object.Find("runs");
  if (list == nullptr || !list->Is(Json::Kind::kArray)) {
    error = "the board's answer holds no list of runs";
    return false;
  }
  for (const Json& item : list->items) {
    BoardRun run;
    if (!ReadRun(item, run, error)) return false;
    runs.push_back(std::move(run));
  }
  return true;
}

}  // namespace sixshot::board_client

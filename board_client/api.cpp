#include "board_client/api.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace sixshot::board_client {
namespace {

using Json = nlohmann::json;

constexpr int kLongestWait = 24 * 60 * 60;
// Answers nest no deeper than a list of runs: anything far deeper is no board's.
constexpr int kDeepest = 16;
// Beyond this a double no longer holds every whole number, which the board's
// numbers (scores, levels, ranks) never come near.
constexpr double kLargestWhole = 9.0e15;

// An object's member of that name, or null.
const Json* Find(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::string Text(const Json& object, const char* name) {
  const Json* value = Find(object, name);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

// A whole number, or `none` for null or a missing member. False for any
// other value.
bool Whole(const Json& object, const char* name, int64_t none, int64_t& out) {
  const Json* value = Find(object, name);
  out = none;
  if (value == nullptr || value->is_null()) return true;
  if (value->is_number_unsigned()) {
    const uint64_t number = value->get<uint64_t>();
    if (number > static_cast<uint64_t>(kLargestWhole)) return false;
    out = static_cast<int64_t>(number);
    return true;
  }
  if (value->is_number_integer()) {
    const int64_t number = value->get<int64_t>();
    if (number > static_cast<int64_t>(kLargestWhole) ||
        number < -static_cast<int64_t>(kLargestWhole)) {
      return false;
    }
    out = number;
    return true;
  }
  if (!value->is_number_float()) return false;
  const double number = value->get<double>();
  if (number != std::floor(number) || std::fabs(number) > kLargestWhole) return false;
  out = static_cast<int64_t>(number);
  return true;
}

bool ReadRun(const Json& object, BoardRun& run, std::string& error) {
  if (!object.is_object()) {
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

// The library's message without its "[json.exception.NAME] " tag, cut short
// (at a character's start) when it quotes a long stretch of the text.
std::string Untagged(const char* what) {
  std::string line = what;
  if (line.rfind("[json.exception.", 0) == 0) {
    const size_t tag = line.find("] ");
    if (tag != std::string::npos) line.erase(0, tag + 2);
  }
  constexpr size_t kLongest = 160;
  if (line.size() > kLongest) {
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
    line += "...";
  }
  return line;
}

// The text as a JSON string, quotes included. Text that is not UTF-8 goes
// with U+FFFD in its place, which the board then refuses with a line.
std::string Quoted(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the whole text as one JSON value, nested at most kDeepest deep. False
// with the fault as one line for anything else.
bool ReadJson(const std::string& text, Json& value, std::string& fault) {
  bool too_deep = false;
  const Json::parser_callback_t depth = [&too_deep](int level, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        level >= kDeepest) {
      too_deep = true;
    }
    return !too_deep;
  };
  try {
    value = Json::parse(text, depth);
  } catch (const Json::exception& e) {
    fault = Untagged(e.what());
    return false;
  }
  if (too_deep) {
    fault = "nested deeper than " + std::to_string(kDeepest);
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
  if (!object.is_object()) {
    error = "the board's answer is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace

std::string SubmitBody(const std::string& player, const std::string& key,
                       const std::string& recording) {
  return "{\"player\": " + Quoted(player) + ", \"key\": " + Quoted(key) +
         ", \"recording\": " + Quoted(recording) + "}";
}

std::string FaultLine(const HttpAnswer& answer) {
  if (answer.status == 0) return answer.error.empty() ? "no answer" : answer.error;
  Json object;
  std::string ignored;
  if (ReadJson(answer.body, object, ignored) && object.is_object()) {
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
  const Json* list = Find(object, "runs");
  if (list == nullptr || !list->is_array()) {
    error = "the board's answer holds no list of runs";
    return false;
  }
  for (const Json& item : *list) {
    BoardRun run;
    if (!ReadRun(item, run, error)) return false;
    runs.push_back(std::move(run));
  }
  return true;
}

}  // namespace sixshot::board_client

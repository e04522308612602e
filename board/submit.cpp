// POST /api/runs: a run checked as far as it can be without replaying it,
// then stored durably and queued, or refused with one line saying why.
#include <nlohmann/json.hpp>

#include "board/api.h"
#include "board/clock.h"
#include "board/names.h"
#include "board/run_json.h"
#include "board/secrets.h"
#include "replay/recording_check.h"

namespace sixshot::board {
namespace {

// A run is one object of three strings: nothing needs nesting deeper.
constexpr int kMaxDepth = 2;

struct TooDeep {};

// The string field `key` of the object, or a refusal.
bool Field(const nlohmann::json& body, const char* key, std::string& out, ApiResponse& refusal) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) {
    refusal = ErrorResponse(400, std::string("the field '") + key + "' must be a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

// Checks run in cheap order: JSON shape, the three fields, the name, the key, the recording's size
// and then its text. Only then does the run reach the store.
ApiResponse Api::Submit(const ApiRequest& r) {
  nlohmann::json body;
  try {
    // The callback sees every parse event with its depth. It throws TooDeep at the first event
    // deeper than kMaxDepth, so an over-nested body is abandoned before it is built.
    body = nlohmann::json::parse(r.body,
                                 [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                                   if (depth > kMaxDepth) throw TooDeep{};
                                   return true;
                                 });
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is the parser's position in the body, so the client learns where the text stopped
    // being JSON.
    return ErrorResponse(400, "the body is not JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::out_of_range&) {
    // A number too large for a double (1e400) is well-formed JSON the parser cannot hold.
    return ErrorResponse(400, "the body holds a number out of range");
  } catch (const TooDeep&) {
    return ErrorResponse(400, "the body nests deeper than a run does");
  }
  if (!body.is_object()) return ErrorResponse(400, "the body must be a JSON object");
  std::string player, key, recording;
  ApiResponse refusal;
  // Short-circuiting means only the first missing or non-string field, taken in the order player,
  // key, recording, is reported.
  if (!Field(body, "player", player, refusal) || !Field(body, "key", key, refusal) ||
      !Field(body, "recording", recording, refusal)) {
    return refusal;
  }
  const Name name = CheckName(player);
  if (!name.ok) return ErrorResponse(400, "bad player name: " + name.why);
  if (const std::string why = CheckKey(key); !why.empty()) {
    return ErrorResponse(400, "bad key: " + why);
  }
  // The shift turns bytes into whole MiB, rounding down: a limit of 8388608 is reported as 8 MiB.
  if (recording.size() > limits_.max_recording_bytes) {
    return ErrorResponse(413, "the recording is larger than " +
                                  std::to_string(limits_.max_recording_bytes >> 20) + " MiB");
  }
  const replay::RecordingCheck check =
      replay::CheckRecording(recording, "recording", limits_.max_frames);
  // A recording longer than max_frames counts as too large (413), like an oversized body. Every
  // other failed check is a malformed request (400).
  switch (check.outcome) {
    case replay::RecordingCheck::kPasses:
      break;
    case replay::RecordingCheck::kTooLong:
      return ErrorResponse(413, check.message);
    default:
      return ErrorResponse(400, check.message);
  }

  Submission s;
  // The id is the recording's hash, so sending the same recording twice yields the same id, and
  // the store answers kDuplicate.
  s.id = Sha256Hex(recording);
  s.name = name.text;
  s.fold = name.fold;
  s.key = std::move(key);
  s.recording = std::move(recording);
  // The budget is charged with the frames the recording states, since no replay has run yet.
  s.stated_frames = static_cast<int64_t>(check.stated.frames);
  s.address = r.address;
  s.now = NowMicroseconds();
  const SubmitResult result = store_.Submit(s, limits_.hourly_frames);
  switch (result.outcome) {
    case SubmitResult::kNameTaken:
      return ErrorResponse(403, "the name is held by another key");
    case SubmitResult::kOverBudget: {
      ApiResponse response = ErrorResponse(429, "this address has sent more than " +
                                                    std::to_string(limits_.hourly_frames) +
                                                    " frames of runs to verify in the last hour");
      response.retry_after = result.retry_after;
      return response;
    }
    case SubmitResult::kDuplicate:
      // A duplicate gets 200 with the whole stored run, which may already be verified. A new run
      // gets 202 with only its id and pending status.
      return {200, JsonText(RunJson(result.run)), "application/json", 0};
    case SubmitResult::kStored:
      break;
  }
  // Only a newly stored run reaches this point; duplicates and refusals return before queued_ is
  // called.
  if (queued_) queued_();
  return {202, JsonText({{"id", result.run.id}, {"status", result.run.status}}), "application/json",
          0};
}

}  // namespace sixshot::board

// The world board's API as the game uses it (docs/board.md): the body that
// sends a run, and the answers read into plain structures. Every answer that
// is not what the API gives comes back as one line naming the request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_client/http.h"

namespace sixshot::board_client {

// A run as the board describes it. The numbers are -1 while unknown (a
// pending or rejected run's), `rank` 0 when the run has none.
struct BoardRun {
  std::string id;
  std::string player;
  std::string status;  // "pending", "verified" or "rejected"
  std::string reason;  // a rejected run's
  std::string verified;
  int64_t score = -1;
  int64_t level = -1;
  int64_t rank = 0;
};

// {"player": ..., "key": ..., "recording": ...}
std::string SubmitBody(const std::string& player, const std::string& key,
                       const std::string& recording);

// What an answer to a run sent means for it.
enum class Sent {
  kStored,   // 202: stored and queued (pending)
  kThere,    // 200: the board had it already (its run given)
  kRefused,  // 400, 403, 413: never to be sent again, for `line`'s reason
  kLater,    // 429, 503, any other answer or none: to be sent again later
};
struct SendAnswer {
  Sent sent = Sent::kLater;
  BoardRun run;         // kStored: its id and status; kThere: the whole run
  std::string line;     // the server's own line (or the fault) for kRefused and kLater
  int retry_after = 0;  // seconds the server asked to wait, 0 when it did not
};
SendAnswer ReadSendAnswer(const HttpAnswer& answer);

// GET /api/runs/ID. False with one line for anything but a run.
bool ReadRunAnswer(const HttpAnswer& answer, BoardRun& run, std::string& error);
// GET /api/board: the runs, best first. False with one line.
bool ReadBoardAnswer(const HttpAnswer& answer, std::vector<BoardRun>& runs, std::string& error);

// The line an answer that is not a success gives: the server's "error", else
// its status, else the request's fault.
std::string FaultLine(const HttpAnswer& answer);

// Retry-After in seconds (a date, or anything else, is 0), at most a day.
int RetryAfterSeconds(const std::string& header);

}  // namespace sixshot::board_client

// What the game knows of each run it has sent to the world board: a small
// text file in the data folder, one line a run (its name, the board's id for
// it, its status there, its world rank, a refusal's reason), refreshed from
// the board when the table is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sixshot::board_client {

inline constexpr char kStatesFile[] = "world-board-runs.txt";

struct RunState {
  std::string run;     // the kept run's file name (or a file's, sent with --submit FILE)
  std::string id;      // the board's id; empty for a run refused when sent
  std::string status;  // "pending", "verified", "rejected" or "refused" (never stored)
  int64_t rank = 0;    // a verified run's world rank, 0 when it has none
  std::string reason;  // a rejected or refused run's
};

// The file's text: bad lines are left out, one line each in `notes`.
std::vector<RunState> ReadStatesText(std::string_view text, const std::string& path,
                                     std::vector<std::string>& notes);
std::string StatesText(const std::vector<RunState>& states);

std::vector<RunState> ReadStates(const std::string& path, std::vector<std::string>& notes);
bool WriteStates(const std::string& path, const std::vector<RunState>& states, std::string& error);

// Sets the state of `state.run` (the only one of that name).
void SetState(std::vector<RunState>& states, const RunState& state);
const RunState* FindState(const std::vector<RunState>& states, std::string_view run);

// What --scores shows of a run: "not sent", "waiting to be sent", "pending",
// "verified #3" ("verified" when not the player's best on the board),
// "rejected: REASON".
std::string StateText(const RunState* state, bool waiting);

}  // namespace sixshot::board_client

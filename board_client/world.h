// Reading the world board: its table (`sixshot --world`), one ranked run's
// recording to watch (`sixshot --replay world:RANK`), and the states of the
// runs sent, refreshed for `sixshot --scores`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_client/board.h"
#include "board_client/run_states.h"

namespace sixshot::board_client {

// How many of the world's best --world shows.
inline constexpr int kWorldRows = 20;

// Prints the table's first rows (rank, score, level, when verified, name).
// The exit status: 0, or 1 with one line on `warn`.
int PrintWorld(const Board& board, const Say& say, const Say& warn);

// Fetches the recording of the run at world rank `rank` into `path`. False
// with one line.
bool FetchWorldRun(const Board& board, int rank, const std::string& path, std::string& error);

// The kept states, each pending or verified run asked of the board again
// (a short request each; the first without an answer ends the asking), and
// written back when any changed. Notes of bad lines on `warn`.
std::vector<RunState> RefreshedStates(const Board& board, const Say& warn);

}  // namespace sixshot::board_client

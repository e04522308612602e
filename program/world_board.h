// The world board from the desktop program: its address and auto-submit kept
// in the settings (--board, --auto-submit), a kept run sent (--submit), the
// world's table (--world) and one of its runs fetched to watch (--replay
// world:N), the runs' states in --scores, and, while the game runs, the
// outbox sent in the background and new best runs put in it. With no board
// set none of this touches the network, nor starts a thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "board_client/board.h"
#include "session/command_line.h"

namespace sixshot::program {

// The board the settings name, or nothing when they name none (or the system
// names no data folder).
std::optional<board_client::Board> SetBoard();

// --board and --auto-submit: the settings file written again with them, and
// one line saying what is kept. The exit status.
int KeepBoardSettings(const session::CommandLine& line);

// --submit: the exit status (board_client/sending.h's SubmitRun; 2 when no
// board is set or the run cannot be read).
int SubmitRun(const session::CommandLine& line);

// --world: the exit status.
int PrintWorld();

// --replay world:N: the run fetched into the data folder and the session
// pointed at it, from its start. False with one line on standard error.
bool PrepareWorldReplay(int rank, session::SessionOptions& session);

// For a session about to be played, with a board set: the outbox's sender
// started (and stopped at the program's end, however it ends: the desktop
// platform ends the program with std::exit), and, with auto-submit on, the
// session's end made to put a new best run in the outbox. Nothing without a
// board.
void StartBoardSide(session::SessionOptions& session);

// For --scores with a board set: each kept run's state on the board (after
// asking the board, briefly); empty without a board.
std::function<std::string(const std::string& run)> BoardColumn();

}  // namespace sixshot::program

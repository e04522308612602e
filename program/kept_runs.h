// The best runs in the player's data folder (best_runs/run_folder.h) as the
// program uses them: every session it plays is recorded there and the table
// trimmed when the session ends; --scores prints the table; --replay N and
// --replay last play a kept run back. A folder that cannot be used costs one
// warning line, never the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "session/session.h"

namespace sixshot::program {

// Prints the table of best runs on standard output, after finishing the
// recordings a crash left unfinished; with `world_board` (given a run's file
// name, its state on the world board), a last column of it. The exit status.
int PrintRunTable(const std::function<std::string(const std::string& run)>& world_board = {});

// Verifies a recording against its end lines, as `sixshot-sim --verify`
// does, with the same lines and exit statuses, refusing one that states more
// than `max_frames` frames.
int Verify(const std::string& path, uint64_t max_frames);

// Readies a session about to be played. Finishes the recordings a crash left
// unfinished (for a few seconds at most), then, for a kept run to play back
// (`replay_run`), points the session at it, shown from a second before its
// best game (a rank) or from the start ("last"); for a game played (not a
// playback), gives the session a recording in the folder, the trimming of
// the table at its end, and the folder for the table the title opens in the
// window. False, with one line on standard error naming the
// runs the table holds, for a kept run that is not in it.
bool PrepareSession(const std::string& replay_run, session::SessionOptions& session);

}  // namespace sixshot::program

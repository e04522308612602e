// Sending runs to the world board: the outbox's, oldest first, and one
// named on the command line; each answer kept as the run's state.
#pragma once

#include <functional>
#include <string>

#include "board_client/api.h"
#include "board_client/board.h"
#include "board_client/identity.h"

namespace sixshot::board_client {

struct OutboxPass {
  int sent = 0;          // runs the board now has, or refused for good
  bool waiting = false;  // stopped at a run the board could not take yet
  int retry_after = 0;   // what the board asked to wait, in seconds
  std::string line;      // why it could not
};

// Sends the outbox's runs oldest first, until the board cannot take one (it,
// and those after it, stay) or `keep_going` says to stop. `say` is given one
// line for each run that leaves the outbox.
OutboxPass SendOutbox(const Board& board, const Identity& identity, const Say& say,
                      const std::function<bool()>& keep_going);

// Sends one run (`run` its name, `recording` its text) as the player
// `identity`, and keeps its state. The answer's line for the player.
SendAnswer SendRun(const Board& board, const Identity& identity, const std::string& run,
                   const std::string& recording);

// `sixshot --submit`: the outbox first, then the run, which waits in the
// outbox when the board cannot take it now. Lines on `say` (standard output)
// and `warn` (standard error). 0 once the board has the run, 1 when it
// refuses it (or the name cannot be used), 3 when it waits in the outbox.
int SubmitRun(const Board& board, const std::string& name, const std::string& run,
              const std::string& recording, const Say& say, const Say& warn);

}  // namespace sixshot::board_client

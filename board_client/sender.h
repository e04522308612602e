// The outbox sent in the background while the game runs: a thread of its
// own (never the frame loop's), started without waiting for anything, that
// sends the waiting runs oldest first and, while the board cannot take them,
// tries again after a back-off (BackOffSeconds). At the program's end it is
// stopped: joined when it stops within a moment, else left to end with the
// process (a request cut short leaves its run in the outbox).
#pragma once

#include <memory>

#include "board_client/board.h"

namespace sixshot::board_client {

class OutboxSender {
 public:
  // Starts the thread; it ends by itself once the outbox is empty (or there
  // is no name to send with).
  explicit OutboxSender(Board board);
  ~OutboxSender();
  OutboxSender(const OutboxSender&) = delete;
  OutboxSender& operator=(const OutboxSender&) = delete;

  // Whether the thread has ended by itself (for the tests).
  bool Done() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace sixshot::board_client

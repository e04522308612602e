#include "board_client/sender.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "board_client/identity.h"
#include "board_client/outbox.h"
#include "board_client/sending.h"

namespace sixshot::board_client {
namespace {

// How long the program's end waits for a request under way.
constexpr auto kStopWait = std::chrono::milliseconds(300);

}  // namespace

struct OutboxSender::Shared {
  Board board;
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  bool done = false;
  std::thread thread;

  bool Stopping() {
    std::lock_guard<std::mutex> lock(mutex);
    return stop;
  }

  void Run() {
    Identity identity;
    std::string error;
    int failures = 0;
    if (ReadIdentity(board.IdentityPath(), identity, error)) {
      while (!Stopping() && !Outbox(board.OutboxPath()).Entries().empty()) {
        const OutboxPass pass = SendOutbox(
            board, identity, [](const std::string&) {}, [this] { return !Stopping(); });
        if (!pass.waiting) {
          if (pass.sent == 0) break;  // only runs that cannot be read are left
          failures = 0;
          continue;  // gone through: anything added meanwhile is sent next
        }
        const auto wait = std::chrono::seconds(BackOffSeconds(++failures, pass.retry_after));
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, wait, [this] { return stop; });
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    changed.notify_all();
  }
};

OutboxSender::OutboxSender(Board board) : shared_(std::make_shared<Shared>()) {
  shared_->board = std::move(board);
  // The thread holds the shared state too: left running at the end, it never
  // reaches freed memory.
  shared_->thread = std::thread([shared = shared_] { shared->Run(); });
}

OutboxSender::~OutboxSender() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->stop = true;
  shared_->changed.notify_all();
  const bool done = shared_->changed.wait_for(lock, kStopWait, [this] { return shared_->done; });
  lock.unlock();
  if (done) {
    shared_->thread.join();
  } else {
    shared_->thread.detach();
  }
}

bool OutboxSender::Done() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->done;
}

}  // namespace sixshot::board_client

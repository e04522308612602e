/*
 * Take reuses an idle connection or, while fewer than size are out, makes a new one under the
 * mutex. Each Lease hands its connection back through Return when it is destroyed.
 */
#include "board/connection_pool.h"

namespace sixshot::board {

ConnectionPool::ConnectionPool(Factory factory, std::size_t size)
    : factory_(std::move(factory)), size_(size == 0 ? 1 : size) {}

ConnectionPool::Lease ConnectionPool::Take() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty() || out_ < size_; });
  ++out_;
  if (!idle_.empty()) {
    std::unique_ptr<Database> db = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(db));
  }
  // The slot is already counted in out_, so the factory runs unlocked. A failed connect gives the
  // slot back and wakes one waiter.
  lock.unlock();
  try {
    return Lease(*this, factory_());
  } catch (...) {
    lock.lock();
    --out_;
    returned_.notify_one();
    throw;
  }
}

void ConnectionPool::Return(std::unique_ptr<Database> db) {
  std::lock_guard lock(mutex_);
  --out_;
  // A null or unhealthy connection is dropped, which frees its slot for a new one.
  if (db && db->Healthy()) idle_.push_back(std::move(db));
  returned_.notify_one();
}

}  // namespace sixshot::board

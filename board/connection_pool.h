// Connections to the board's database, shared by the server's threads: each
// statement sequence takes one, uses it alone and gives it back. A connection
// that broke is dropped and a new one made on the next lease, so a database
// that was down is used again as soon as it is back.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "board/database.h"

namespace sixshot::board {

class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Database>()>;
  // At most `size` connections at once, made by `factory` when needed.
  ConnectionPool(Factory factory, std::size_t size);

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
    ~Lease() { pool_.Return(std::move(db_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& operator*() const { return *db_; }
    Database* operator->() const { return db_.get(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Database> db_;
  };

  // Waits for a free connection; throws DatabaseError when none can be made.
  Lease Take();

 private:
  void Return(std::unique_ptr<Database> db);

  Factory factory_;
  std::size_t size_;
  std::size_t out_ = 0;
  std::vector<std::unique_ptr<Database>> idle_;
  std::mutex mutex_;
  std::condition_variable returned_;
};

}  // namespace sixshot::board

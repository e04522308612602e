// The board's database in one SQLite file, in write-ahead-log mode with every
// commit synced to the disk before it returns (synchronous=FULL), so a run
// answered 202 survives a crash or a power cut.
#pragma once

#include <memory>
#include <string>

#include "board/database.h"

struct sqlite3;

namespace sixshot::board {

class SqliteDatabase : public Database {
 public:
  // Opens (or creates) the file at `path` (":memory:" for a private one).
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;
  Dialect dialect() const override { return Dialect::kSqlite; }
  bool Healthy() const override { return db_ != nullptr; }
  void BeginWrite() override;

 private:
  std::vector<Row> Run(std::string_view sql, const std::vector<Value>& params,
                       int64_t* changes) override;
  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace sixshot::board

// The board's database on a PostgreSQL server, through libpq: shared by
// several servers and verifiers on other machines.
#pragma once

#include <string>

#include "board/database.h"

struct pg_conn;

namespace sixshot::board {

class PostgresDatabase : public Database {
 public:
  // Connects with a libpq connection URI ("postgresql://...").
  explicit PostgresDatabase(const std::string& uri);
  ~PostgresDatabase() override;
  Dialect dialect() const override { return Dialect::kPostgres; }
  bool Healthy() const override;
  void BeginWrite() override;

 private:
  std::vector<Row> Run(std::string_view sql, const std::vector<Value>& params,
                       int64_t* changes) override;
  pg_conn* conn_ = nullptr;
};

// The statement with `?` placeholders numbered as PostgreSQL wants them ($1,
// $2, ...). The board's statements hold no `?` inside a quoted string.
std::string NumberPlaceholders(std::string_view sql);

}  // namespace sixshot::board

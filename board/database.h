// One connection to the board's database, SQLite or PostgreSQL, behind one
// small interface: statements with `?` placeholders and bound values, rows of
// text cells. The board's queries are written once, over this; the few
// places where the two databases differ ask `dialect()`.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sixshot::board {

// Bytes stored as they are (a recording), not as text.
struct Blob {
  std::string bytes;
};
using Value = std::variant<std::nullptr_t, int64_t, std::string, Blob>;

// A fault of the database: it is down, full, or refused a statement. The
// server answers 503 and logs `what()`; it never stops for one.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row of a result: each cell as text (numbers in decimal, blobs as their
// bytes), or absent for NULL.
class Row {
 public:
  explicit Row(std::vector<std::optional<std::string>> cells) : cells_(std::move(cells)) {}
  bool IsNull(std::size_t i) const { return !cells_.at(i).has_value(); }
  const std::string& Text(std::size_t i) const;
  int64_t Int(std::size_t i) const;
  std::optional<int64_t> MaybeInt(std::size_t i) const;
  std::optional<std::string> MaybeText(std::size_t i) const { return cells_.at(i); }

 private:
  std::vector<std::optional<std::string>> cells_;
};

enum class Dialect { kSqlite, kPostgres };

class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect dialect() const = 0;
  // Runs one statement (placeholders `?`, bound in order) and returns its rows.
  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params = {}) {
    return Run(sql, params, nullptr);
  }
  // Runs one statement and returns the rows it changed.
  int64_t Execute(std::string_view sql, const std::vector<Value>& params = {}) {
    int64_t changes = 0;
    Run(sql, params, &changes);
    return changes;
  }
  // Whether the connection can still be used (a lost server cannot).
  virtual bool Healthy() const = 0;
  // Begins a transaction that will write: SQLite takes the write lock at once.
  virtual void BeginWrite() = 0;

 protected:
  // Runs a statement; sets `changes` (when given) to the rows it changed.
  virtual std::vector<Row> Run(std::string_view sql, const std::vector<Value>& params,
                               int64_t* changes) = 0;
};

// A transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db) { db_.BeginWrite(); }
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace sixshot::board

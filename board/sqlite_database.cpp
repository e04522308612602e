/*
 * Runs the board's statements on one SQLite connection: each call prepares its statement, binds
 * parameters by position, steps through all rows and copies every non-NULL column as bytes into
 * rows of optional strings. Errors from opening, preparing, binding or stepping become
 * DatabaseError.
 */
#include "board/sqlite_database.h"

#include <sqlite3.h>

namespace sixshot::board {
namespace {

// How long a statement waits for another connection's write lock.
constexpr int kBusyMilliseconds = 10000;

// Owns one prepared statement and finalizes it however Run leaves; copying is disabled so that it
// is finalized once. Only the first statement in sql is prepared.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int Bind(sqlite3_stmt* stmt, int index, const Value& value) {
  if (std::holds_alternative<std::nullptr_t>(value)) return sqlite3_bind_null(stmt, index);
  if (const auto* n = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(stmt, index, *n);
  if (const auto* s = std::get_if<std::string>(&value)) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the Value need not outlive the call;
    // indexes start at 1.
    return sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  const std::string& bytes = std::get<Blob>(value).bytes;
  return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
  // NOMUTEX: SQLite does not serialise calls on this connection, so only one thread may use it at
  // a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string what = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("sqlite: " + path + ": " + what);
  }
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  sqlite3_extended_result_codes(db_, 1);
  try {
    if (path != ":memory:") Query("PRAGMA journal_mode=WAL", {});
    Execute("PRAGMA synchronous=FULL", {});
    Execute("PRAGMA foreign_keys=ON", {});
  } catch (...) {
    // The destructor does not run when the constructor throws, so the connection is closed here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close(db_);
}

std::vector<Row> SqliteDatabase::Run(std::string_view sql, const std::vector<Value>& params,
                                     int64_t* changes) {
  if (db_ == nullptr) throw DatabaseError("sqlite: " + path_ + ": not open");
  Statement stmt(db_, sql);
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (Bind(stmt.get(), static_cast<int>(i + 1), params[i]) != SQLITE_OK) {
      throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
  }
  std::vector<Row> rows;
  for (;;) {
    const int step = sqlite3_step(stmt.get());
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) {
      throw DatabaseError("sqlite: " + path_ + ": " + sqlite3_errmsg(db_));
    }
    const int columns = sqlite3_column_count(stmt.get());
    std::vector<std::optional<std::string>> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(stmt.get(), c) == SQLITE_NULL) {
        cells.emplace_back();
        continue;
      }
      // Reading every column as a blob gives integers as their decimal text; the size is read
      // after the pointer, and a zero-length value, whose pointer is null, becomes an empty
      // string.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt.get(), c));
      const int size = sqlite3_column_bytes(stmt.get(), c);
      cells.emplace_back(
          std::string(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(size)));
    }
    rows.emplace_back(std::move(cells));
  }
  if (changes != nullptr) *changes = sqlite3_changes64(db_);
  return rows;
}

void SqliteDatabase::BeginWrite() {
  // IMMEDIATE takes the write lock when the transaction begins rather than at its first write,
  // waiting up to the busy timeout for it.
  Execute("BEGIN IMMEDIATE", {});
}

}  // namespace sixshot::board

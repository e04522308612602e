#include "board/migrations.h"

#include <string>

#include "board/clock.h"

namespace sixshot::board {
namespace {

// `{blob}` is a column of bytes: BLOB in SQLite, BYTEA in PostgreSQL. Times are
// microseconds since 1970 (UTC). No rank is stored: it is counted from the
// players' best runs through the board index, so a new result moves nothing.
constexpr const char* kMigrations[] = {
    // 1: players, their runs, and the queue of runs to verify.
    R"(
CREATE TABLE players (
  fold TEXT PRIMARY KEY,           -- the name folded for comparing: one holder per name
  name TEXT NOT NULL,              -- the name as its holder first sent it, normalised
  key_salt TEXT NOT NULL,
  key_hash TEXT NOT NULL,          -- SHA-256 of the salt and the key: the key is never stored
  created BIGINT NOT NULL,
  best_run TEXT,                   -- the player's best verified run on the board, if any
  best_score BIGINT,
  best_verified BIGINT
);
CREATE INDEX players_board ON players (best_score DESC, best_verified, fold)
  WHERE best_run IS NOT NULL;
CREATE TABLE runs (
  id TEXT PRIMARY KEY,             -- SHA-256 of the recording's bytes
  player TEXT NOT NULL REFERENCES players (fold),
  recording {blob} NOT NULL,
  address TEXT NOT NULL,           -- who sent it, for the hourly verifying budget
  stated_frames BIGINT NOT NULL,   -- what its end line states (the budget counts it)
  submitted BIGINT NOT NULL,
  status TEXT NOT NULL,            -- pending, verified or rejected
  reason TEXT,
  score BIGINT,
  level BIGINT,
  frames BIGINT,
  games BIGINT,
  verified BIGINT,
  verifier TEXT,                   -- the verifier's version that gave the result
  verifications BIGINT NOT NULL DEFAULT 0,
  removed BIGINT                   -- when an administrator took it off the board
);
CREATE INDEX runs_player ON runs (player, submitted);
CREATE INDEX runs_address ON runs (address, submitted);
CREATE TABLE queue (
  run_id TEXT PRIMARY KEY REFERENCES runs (id),
  queued BIGINT NOT NULL,
  lease_until BIGINT NOT NULL DEFAULT 0,  -- a claim past this is taken again
  claim BIGINT NOT NULL DEFAULT 0         -- bumped by each claim: only its holder may finish
);
CREATE INDEX queue_order ON queue (lease_until, queued);
)",
};

std::string ForDialect(std::string sql, Dialect dialect) {
  const std::string blob = dialect == Dialect::kSqlite ? "BLOB" : "BYTEA";
  for (std::size_t at = sql.find("{blob}"); at != std::string::npos; at = sql.find("{blob}")) {
    sql.replace(at, 6, blob);
  }
  return sql;
}

// Runs a script of several statements, one at a time.
void RunScript(Database& db, const std::string& script) {
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find(';', start);
    if (end == std::string::npos) end = script.size();
    std::string statement = script.substr(start, end - start);
    start = end + 1;
    // Drop the comments, which run to the line end.
    for (std::size_t c = statement.find("--"); c != std::string::npos; c = statement.find("--")) {
      statement.erase(c, statement.find('\n', c) - c);
    }
    if (statement.find_first_not_of(" \n") == std::string::npos) continue;
    db.Execute(statement);
  }
}

}  // namespace

int LatestMigration() {
  return static_cast<int>(std::size(kMigrations));
}

int Migrate(Database& db) {
  Transaction transaction(db);
  if (db.dialect() == Dialect::kPostgres) {
    // One server migrates at a time; the others wait, then find nothing to do.
    db.Query("SELECT pg_advisory_xact_lock(5917203)");
  }
  db.Execute(
      "CREATE TABLE IF NOT EXISTS schema_migrations (number BIGINT PRIMARY KEY, applied BIGINT "
      "NOT NULL)");
  const std::vector<Row> rows = db.Query("SELECT COALESCE(MAX(number), 0) FROM schema_migrations");
  const int64_t have = rows.at(0).Int(0);
  if (have > LatestMigration()) {
    throw DatabaseError("the database's schema is at migration " + std::to_string(have) +
                        ", newer than this program's " + std::to_string(LatestMigration()));
  }
  int applied = 0;
  for (int64_t n = have + 1; n <= LatestMigration(); ++n) {
    RunScript(db, ForDialect(kMigrations[n - 1], db.dialect()));
    db.Execute("INSERT INTO schema_migrations (number, applied) VALUES (?, ?)",
               {n, NowMicroseconds()});
    ++applied;
  }
  transaction.Commit();
  return applied;
}

}  // namespace sixshot::board

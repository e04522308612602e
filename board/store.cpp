/*
 * Keeps the board's runs, players and verification queue behind a connection pool; each method
 * holds one leased connection for its whole duration. Submit claims or checks the name, charges
 * the address's hourly frame budget and stores a pending run with a queue entry. Verifiers take
 * entries with ClaimNext and hand results to Finish, which recomputes the player's best. Board and
 * rank both order players by best score, then earlier verification, then fold. Times are in
 * microseconds.
 */
#include "board/store.h"

#include "board/migrations.h"
#include "board/secrets.h"

namespace sixshot::board {
namespace {

constexpr int64_t kHour = 3600LL * 1000000;

// The columns RunFrom reads, from runs r joined to players p.
constexpr const char* kRunColumns =
    "r.id, p.name, r.status, r.reason, r.score, r.level, r.frames, r.games, r.submitted, "
    "r.verified, r.verifier, r.verifications, r.removed, p.best_run, p.best_score, "
    "p.best_verified, p.fold";

// Reads columns 0 to 12 of kRunColumns, and AddRank reads 13 to 16, so the list and both readers
// must change together.
RunRecord RunFrom(const Row& row) {
  RunRecord run;
  run.id = row.Text(0);
  run.player = row.Text(1);
  run.status = row.Text(2);
  run.reason = row.MaybeText(3);
  run.score = row.MaybeInt(4);
  run.level = row.MaybeInt(5);
  run.frames = row.MaybeInt(6);
  run.games = row.MaybeInt(7);
  run.submitted = row.Int(8);
  run.verified = row.MaybeInt(9);
  run.verifier = row.MaybeText(10);
  run.verifications = row.Int(11);
  run.removed = row.MaybeInt(12);
  return run;
}

// The rank of a run that is its player's best: one more than the players
// whose best is higher, or as high and verified earlier (then by name).
void AddRank(Database& db, const Row& row, RunRecord& run) {
  // Only the run that is its player's best gets a rank.
  if (row.IsNull(13) || row.Text(13) != run.id) return;
  const int64_t score = row.Int(14);
  const int64_t verified = row.Int(15);
  const std::string& fold = row.Text(16);
  // With bests of 500 and 400 (verified at 10) and this run at 400 (verified at 20), two players
  // are ahead, so the rank is 3.
  const std::vector<Row> ahead = db.Query(
      "SELECT COUNT(*) FROM players WHERE best_run IS NOT NULL AND (best_score > ? OR "
      "(best_score = ? AND (best_verified < ? OR (best_verified = ? AND fold < ?))))",
      {score, score, verified, verified, fold});
  run.rank = ahead.at(0).Int(0) + 1;
}

// Makes the player's best run the highest-scoring verified one still on the
// board (the earliest verified of equals), or none.
void UpdateBest(Database& db, const std::string& fold) {
  // When no run qualifies, the subquery yields no row and all three best columns become NULL,
  // which takes the player off the board.
  db.Execute(
      "UPDATE players SET (best_run, best_score, best_verified) = (SELECT id, score, verified "
      "FROM runs WHERE player = ? AND status = 'verified' AND removed IS NULL AND score IS NOT "
      "NULL ORDER BY score DESC, verified, id LIMIT 1) WHERE fold = ?",
      {fold, fold});
}

// Holds the player's row until the transaction ends, so two results for one
// player are ranked one after the other (SQLite has one writer anyway).
void LockPlayer(Database& db, const std::string& fold) {
  if (db.dialect() == Dialect::kPostgres) {
    // The selected row stays locked until commit; on SQLite nothing is needed, since BEGIN
    // IMMEDIATE already admits one writer.
    db.Query("SELECT fold FROM players WHERE fold = ? FOR UPDATE", {fold});
  }
}

std::optional<RunRecord> ReadRun(Database& db, const std::string& id) {
  const std::vector<Row> rows =
      db.Query(std::string("SELECT ") + kRunColumns +
                   " FROM runs r JOIN players p ON p.fold = r.player WHERE r.id = ?",
               {id});
  if (rows.empty()) return std::nullopt;
  RunRecord run = RunFrom(rows[0]);
  AddRank(db, rows[0], run);
  return run;
}

}  // namespace

void Store::Migrate() {
  ConnectionPool::Lease db = pool_.Take();
  board::Migrate(*db);
}

SubmitResult Store::Submit(const Submission& s, int64_t hourly_frames) {
  ConnectionPool::Lease db = pool_.Take();
  SubmitResult result;
  // A recording that is already stored answers as a duplicate before the name or the budget is
  // checked.
  if (std::optional<RunRecord> known = ReadRun(*db, s.id)) {
    result.outcome = SubmitResult::kDuplicate;
    result.run = *known;
    return result;
  }
  Transaction transaction(*db);
  // The name: taken by this key if no one holds it, else it must be the holder's.
  const std::string salt = RandomHex(16);
  // A fresh salt each time; when the name is already held, the insert does nothing and this salt
  // is discarded.
  db->Execute(
      "INSERT INTO players (fold, name, key_salt, key_hash, created) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (fold) DO NOTHING",
      {s.fold, s.name, salt, KeyHash(salt, s.key), s.now});
  const std::vector<Row> holder =
      db->Query("SELECT key_salt, key_hash FROM players WHERE fold = ?", {s.fold});
  // A row just inserted matches by construction; returning here leaves the transaction
  // uncommitted.
  if (holder.empty() || !SameSecret(KeyHash(holder[0].Text(0), s.key), holder[0].Text(1))) {
    result.outcome = SubmitResult::kNameTaken;
    return result;
  }
  // The address's verifying in the last hour, counted in the frames its runs state.
  const std::vector<Row> spent = db->Query(
      "SELECT COALESCE(SUM(stated_frames), 0), MIN(submitted) FROM runs WHERE address = ? AND "
      "submitted > ?",
      {s.address, s.now - kHour});
  if (spent.at(0).Int(0) + s.stated_frames > hourly_frames) {
    result.outcome = SubmitResult::kOverBudget;
    const int64_t oldest = spent[0].MaybeInt(1).value_or(s.now);
    // With the oldest run of the hour 1800 s old, 1800 s remain and 1801 is returned; with no runs
    // in the hour, oldest is now and the wait is 3601.
    result.retry_after = std::max<int64_t>(1, (oldest + kHour - s.now) / 1000000 + 1);
    return result;
  }
  const int64_t stored = db->Execute(
      "INSERT INTO runs (id, player, recording, address, stated_frames, submitted, status) "
      "VALUES (?, ?, ?, ?, ?, ?, 'pending') ON CONFLICT (id) DO NOTHING",
      {s.id, s.fold, Blob{s.recording}, s.address, s.stated_frames, s.now});
  // Queued only when this request inserted the run; a concurrent request with the same id got 0.
  if (stored == 1) {
    db->Execute("INSERT INTO queue (run_id, queued) VALUES (?, ?)", {s.id, s.now});
  }
  transaction.Commit();
  // Sent twice at once: the other request stored it first.
  result.outcome = stored == 1 ? SubmitResult::kStored : SubmitResult::kDuplicate;
  std::optional<RunRecord> run = ReadRun(*db, s.id);
  if (!run) throw DatabaseError("the run just stored cannot be read back");
  result.run = *run;
  return result;
}

std::optional<RunRecord> Store::Run(const std::string& id) {
  ConnectionPool::Lease db = pool_.Take();
  return ReadRun(*db, id);
}

std::optional<std::string> Store::Recording(const std::string& id) {
  ConnectionPool::Lease db = pool_.Take();
  const std::vector<Row> rows = db->Query("SELECT recording FROM runs WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return rows[0].Text(0);
}

std::vector<RunRecord> Store::Board(int64_t limit, int64_t offset, int64_t& total) {
  ConnectionPool::Lease db = pool_.Take();
  total = db->Query("SELECT COUNT(*) FROM players WHERE best_run IS NOT NULL").at(0).Int(0);
  const std::vector<Row> rows =
      db->Query(std::string("SELECT ") + kRunColumns +
                    " FROM players p JOIN runs r ON r.id = p.best_run WHERE p.best_run IS NOT NULL "
                    "ORDER BY p.best_score DESC, p.best_verified, p.fold LIMIT ? OFFSET ?",
                {limit, offset});
  std::vector<RunRecord> runs;
  for (const Row& row : rows) {
    runs.push_back(RunFrom(row));
    // Ranks follow position: with offset 20 the rows get 21, 22 and so on, in the same order
    // AddRank counts by.
    runs.back().rank = offset + static_cast<int64_t>(runs.size());
  }
  return runs;
}

std::optional<std::vector<RunRecord>> Store::PlayerRuns(const std::string& fold,
                                                        std::string& name) {
  ConnectionPool::Lease db = pool_.Take();
  const std::vector<Row> player = db->Query("SELECT name FROM players WHERE fold = ?", {fold});
  if (player.empty()) return std::nullopt;
  name = player[0].Text(0);
  // Removed and rejected runs are listed too, newest first, with ties broken by id.
  const std::vector<Row> rows =
      db->Query(std::string("SELECT ") + kRunColumns +
                    " FROM runs r JOIN players p ON p.fold = r.player WHERE r.player = ? "
                    "ORDER BY r.submitted DESC, r.id",
                {fold});
  std::vector<RunRecord> runs;
  for (const Row& row : rows) {
    runs.push_back(RunFrom(row));
    // At most one of a player's runs is the best, so at most one extra count query runs.
    AddRank(*db, row, runs.back());
  }
  return runs;
}

bool Store::Remove(const std::string& id, int64_t now) {
  ConnectionPool::Lease db = pool_.Take();
  Transaction transaction(*db);
  const std::vector<Row> run = db->Query("SELECT player FROM runs WHERE id = ?", {id});
  // Unknown id. For a run already removed, the update changes nothing, but the best is still
  // recomputed and true returned.
  if (run.empty()) return false;
  const std::string fold = run[0].Text(0);
  // Locked before the change, so a concurrent Finish for the same player on PostgreSQL waits for
  // this transaction.
  LockPlayer(*db, fold);
  db->Execute("UPDATE runs SET removed = ? WHERE id = ? AND removed IS NULL", {now, id});
  UpdateBest(*db, fold);
  transaction.Commit();
  return true;
}

std::optional<Claim> Store::ClaimNext(int64_t now, int64_t lease) {
  ConnectionPool::Lease db = pool_.Take();
  // PostgreSQL: verifiers skip the rows others are claiming instead of waiting.
  const std::string pick = db->dialect() == Dialect::kPostgres ? " FOR UPDATE SKIP LOCKED" : "";
  // Only entries whose lease has passed are taken, earliest lease first, then earliest queued.
  // claim rises with every take and is the token Finish must present, so a verifier whose lease
  // expired and was retaken can no longer finish.
  const std::vector<Row> rows = db->Query(
      "UPDATE queue SET lease_until = ?, claim = claim + 1 WHERE run_id = (SELECT run_id FROM "
      "queue WHERE lease_until < ? ORDER BY lease_until, queued LIMIT 1" +
          pick + ") RETURNING run_id, claim",
      {now + lease, now});
  if (rows.empty()) return std::nullopt;
  Claim claim{rows[0].Text(0), rows[0].Int(1), {}};
  const std::vector<Row> recording =
      db->Query("SELECT recording FROM runs WHERE id = ?", {claim.run_id});
  if (recording.empty()) throw DatabaseError("a queued run has no recording");
  claim.recording = recording[0].Text(0);
  return claim;
}

bool Store::Finish(const Claim& claim, const VerifyResult& r) {
  ConnectionPool::Lease db = pool_.Take();
  Transaction transaction(*db);
  // A token that is not the entry's latest claim, or an entry already gone, deletes no row, and
  // the result is dropped.
  if (db->Execute("DELETE FROM queue WHERE run_id = ? AND claim = ?",
                  {claim.run_id, claim.token}) != 1) {
    return false;
  }
  const std::string fold =
      db->Query("SELECT player FROM runs WHERE id = ?", {claim.run_id}).at(0).Text(0);
  LockPlayer(*db, fold);
  auto maybe = [](const std::optional<int64_t>& v) -> Value {
    return v ? Value(*v) : Value(nullptr);
  };
  // reason is stored only for a rejection; a verified run gets NULL.
  db->Execute(
      "UPDATE runs SET status = ?, reason = ?, score = ?, level = ?, frames = ?, games = ?, "
      "verified = ?, verifier = ?, verifications = verifications + 1 WHERE id = ?",
      {std::string(r.verified ? "verified" : "rejected"),
       r.verified ? Value(nullptr) : Value(r.reason), maybe(r.score), maybe(r.level),
       maybe(r.frames), maybe(r.games), r.at, r.verifier, claim.run_id});
  UpdateBest(*db, fold);
  transaction.Commit();
  return true;
}

int64_t Store::RequeueAll(int64_t now) {
  ConnectionPool::Lease db = pool_.Take();
  Transaction transaction(*db);
  // Every run not removed is queued at now, runs already queued are skipped, and the count
  // returned is of new entries only.
  const int64_t queued = db->Execute(
      "INSERT INTO queue (run_id, queued) SELECT id, ? FROM runs WHERE removed IS NULL ON "
      "CONFLICT (run_id) DO NOTHING",
      {now});
  transaction.Commit();
  return queued;
}

int64_t Store::QueueLength() {
  ConnectionPool::Lease db = pool_.Take();
  // Counts claimed entries as well as waiting ones.
  return db->Query("SELECT COUNT(*) FROM queue").at(0).Int(0);
}

}  // namespace sixshot::board

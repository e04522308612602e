// The board's data, over either database: players and the keys that hold
// their names, runs, the board of each player's best verified run, and the
// queue of runs to verify. Every method takes one connection from the pool
// for its own statements; what must happen together happens in one
// transaction, committed before the method returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/connection_pool.h"

namespace sixshot::board {

// One run as the API shows it. Times are microseconds since 1970.
struct RunRecord {
  std::string id;
  std::string player;
  std::string status;  // pending, verified or rejected
  std::optional<std::string> reason;
  std::optional<int64_t> score, level, frames, games;
  int64_t submitted = 0;
  std::optional<int64_t> verified;
  std::optional<std::string> verifier;
  int64_t verifications = 0;
  std::optional<int64_t> removed;
  std::optional<int64_t> rank;
};

struct Submission {
  std::string id;  // SHA-256 of the recording
  std::string name, fold;
  std::string key;
  std::string recording;
  int64_t stated_frames = 0;
  std::string address;
  int64_t now = 0;
};

struct SubmitResult {
  enum Outcome { kStored, kDuplicate, kNameTaken, kOverBudget } outcome = kStored;
  RunRecord run;            // kStored, kDuplicate
  int64_t retry_after = 0;  // kOverBudget: seconds until the budget allows it
};

// A run taken from the queue by one verifier, until `lease_until`.
struct Claim {
  std::string run_id;
  int64_t token = 0;
  std::string recording;
};

// What verifying a run gave.
struct VerifyResult {
  bool verified = false;
  std::string reason;                                  // for a rejected run
  std::optional<int64_t> score, level, frames, games;  // a verified run's
  std::string verifier;
  int64_t at = 0;
};

class Store {
 public:
  explicit Store(ConnectionPool& pool) : pool_(pool) {}

  // Applies the schema's migrations.
  void Migrate();

  // Stores a run and queues it, binding the name to the key if it is new,
  // unless the recording is there already, the name is another key's, or the
  // address has sent more than `hourly_frames` frames of runs in the last hour.
  SubmitResult Submit(const Submission& s, int64_t hourly_frames);

  std::optional<RunRecord> Run(const std::string& id);
  std::optional<std::string> Recording(const std::string& id);
  // The board: each player's best verified run, best first, and how many.
  std::vector<RunRecord> Board(int64_t limit, int64_t offset, int64_t& total);
  // A player's runs, newest first; nullopt for a name no one holds.
  std::optional<std::vector<RunRecord>> PlayerRuns(const std::string& fold, std::string& name);
  // Takes a run off the board (it stays stored, with when); false if unknown.
  bool Remove(const std::string& id, int64_t now);

  // The queue. A claim lasts `lease` microseconds; one not finished by then
  // is given to the next verifier that asks.
  std::optional<Claim> ClaimNext(int64_t now, int64_t lease);
  // Records a result if the claim is still the run's; false if it was taken
  // again meanwhile (then the result is the later claim's to give).
  bool Finish(const Claim& claim, const VerifyResult& result);
  // Queues every run again (--reverify); returns how many.
  int64_t RequeueAll(int64_t now);
  int64_t QueueLength();

 private:
  ConnectionPool& pool_;
};

}  // namespace sixshot::board

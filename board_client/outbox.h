// Runs waiting to be sent to the world board: a folder in the data folder
// with one file a run (its recording, whole), named for when it was put
// there, so that the oldest is sent first. A run leaves it only once the
// board has it, or has refused it for good.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sixshot::board_client {

inline constexpr char kOutboxFolder[] = "world-board-outbox";

struct OutboxEntry {
  std::string file;  // its name in the folder
  std::string run;   // the run's own name
};

class Outbox {
 public:
  explicit Outbox(std::string folder) : folder_(std::move(folder)) {}
  const std::string& folder() const { return folder_; }

  // Puts a run's recording in, unless that run waits there already. False
  // with one line naming the file and the fault.
  bool Add(const std::string& run, const std::string& recording, std::string& error) const;
  // The waiting runs, oldest first. Files of other names are passed over.
  std::vector<OutboxEntry> Entries() const;
  bool Holds(const std::string& run) const;
  // An entry's recording. False with one line (the file gone, too long).
  bool Read(const OutboxEntry& entry, std::string& recording, std::string& error) const;
  void Remove(const OutboxEntry& entry) const;

 private:
  std::string folder_;
};

// An entry's name: the milliseconds since 1970, 15 digits, '-', the run's
// name (its characters other than letters, digits, '.', '-' and '_' as '_').
std::string EntryName(int64_t milliseconds, const std::string& run);
// The run an entry's name holds, or empty when the name is not an entry's.
std::string EntryRun(const std::string& name);

// How long to wait before trying the outbox again after `failures` tries in
// a row found the board unable to take runs: 30 s, doubled each time up to
// an hour, and never less than what the board asked for (Retry-After).
int BackOffSeconds(int failures, int retry_after);

}  // namespace sixshot::board_client

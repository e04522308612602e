/*
 * Keeps recordings waiting to be sent as files in one folder, one per run, named so that their
 * order by name is the order in which they were added. Add writes a file unless the run is already
 * held, Entries lists and sorts them, Read loads one, and Remove deletes it. All of them go
 * through EntryName and EntryRun, which build file names and take them apart. BackOffSeconds gives
 * the wait after failed sends.
 */
#include "board_client/outbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sixshot::board_client {
namespace {

namespace fs = std::filesystem;

// Stamps are zero-padded to this width so that names sort as their times do: 1234 ms becomes
// 000000000001234.
constexpr size_t kDigits = 15;
// The board takes recordings up to 4 MiB; a longer file is not one of ours.
constexpr uintmax_t kMostBytes = 8 * 1024 * 1024;
// Seconds: the first wait, and the most that doubling reaches.
constexpr int kFirstWait = 30;
constexpr int kLongestWait = 60 * 60;

// Run ids are reduced to these characters so that an entry's name is one plain path component.
bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// EntryName(1234, "run/7") gives "000000000001234-run_7"; a negative time counts as 0.
std::string EntryName(int64_t milliseconds, const std::string& run) {
  std::string stamp = std::to_string(std::max<int64_t>(milliseconds, 0));
  if (stamp.size() < kDigits) stamp.insert(0, kDigits - stamp.size(), '0');
  std::string name = run;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !NameCharacter(c); }, '_');
  return stamp + "-" + name;
}

std::string EntryRun(const std::string& name) {
  // Needs the 15 digits, a '-' and at least one character after them; any other name gives empty,
  // so stray files in the folder are not entries.
  if (name.size() <= kDigits + 1 || name[kDigits] != '-') return {};
  if (!std::all_of(name.begin(), name.begin() + kDigits,
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return {};
  }
  const std::string run = name.substr(kDigits + 1);
  // Names ending in ".new" are Add's unfinished writes, so they are never listed.
  if (!std::all_of(run.begin(), run.end(), NameCharacter) || run.ends_with(".new")) return {};
  return run;
}

bool Outbox::Add(const std::string& run, const std::string& recording, std::string& error) const {
  // A run already held is not added twice, and that counts as success.
  if (Holds(run)) return true;
  std::error_code fault;
  // Its error is not checked here; a folder that cannot be made shows up as the write's failure.
  fs::create_directories(folder_, fault);
  const fs::path path = fs::path(folder_) / EntryName(Now(), run);
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(recording.data(), std::streamsize(recording.size()));
    out.flush();
    if (!out) {
      error = temporary.string() + ": cannot be written";
      fs::remove(temporary, fault);
      return false;
    }
  }
  fs::rename(temporary, path, fault);
  if (fault) {
    error = path.string() + ": " + fault.message();
    fs::remove(temporary, fault);
    return false;
  }
  return true;
}

std::vector<OutboxEntry> Outbox::Entries() const {
  std::vector<OutboxEntry> entries;
  std::error_code fault;
  fs::directory_iterator it(folder_, fault);
  // A missing or unreadable folder gives no entries.
  for (; !fault && it != fs::directory_iterator(); it.increment(fault)) {
    const std::string name = it->path().filename().string();
    const std::string run = EntryRun(name);
    if (!run.empty() && it->is_regular_file(fault)) entries.push_back({name, run});
  }
  std::sort(entries.begin(), entries.end(),
            [](const OutboxEntry& a, const OutboxEntry& b) { return a.file < b.file; });
  return entries;
}

bool Outbox::Holds(const std::string& run) const {
  // Compares reduced forms: the run goes through the same replacement as a file name, so "run/7"
  // and "run_7" count as one.
  const std::string tidy = EntryRun(EntryName(0, run));
  for (const OutboxEntry& entry : Entries()) {
    if (entry.run == tidy) return true;
  }
  return false;
}

bool Outbox::Read(const OutboxEntry& entry, std::string& recording, std::string& error) const {
  const fs::path path = fs::path(folder_) / entry.file;
  std::error_code fault;
  const uintmax_t size = fs::file_size(path, fault);
  if (fault) {
    error = path.string() + ": " + fault.message();
    return false;
  }
  // Checked before anything is allocated for the text.
  if (size > kMostBytes) {
    error = path.string() + ": longer than 8 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  recording.assign(size_t(size), '\0');
  in.read(recording.data(), std::streamsize(size));
  // A file that got shorter after its size was taken fails here.
  if (!in) {
    error = path.string() + ": cannot be read";
    return false;
  }
  return true;
}

// A failure is ignored; the entry then stays and is listed again.
void Outbox::Remove(const OutboxEntry& entry) const {
  std::error_code fault;
  fs::remove(fs::path(folder_) / entry.file, fault);
}

// 30 s after one failure, doubled for each further failure until it passes an hour, then held at
// 3600: failures 2 and 3 give 60 and 120, and 8 gives 3840, cut to 3600. A server's retry_after
// wins when it is longer, even past the hour.
int BackOffSeconds(int failures, int retry_after) {
  int wait = kFirstWait;
  for (int i = 1; i < failures && wait < kLongestWait; ++i) wait *= 2;
  return std::max(std::min(wait, kLongestWait), retry_after);
}

}  // namespace sixshot::board_client

#include "best_runs/add_runs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "best_runs/folder_files.h"
#include "best_runs/table.h"
#include "replay/end_lines.h"
#include "replay/file_lock.h"
#include "replay/own_file.h"
#include "replay/verify.h"

namespace sixshot::best_runs {
namespace {

namespace fs = std::filesystem;

// The names a run begun in the same second as `name` may have: its stamp
// alone, then "-2" to "-99".
std::vector<std::string> NamesOfItsSecond(const std::string& name) {
  std::vector<std::string> names;
  for (int serial = 1; serial <= kMaxSameSecond; ++serial) {
    names.push_back(SameSecondName(name, serial));
  }
  return names;
}

// A name no recording of the folder has, finished or not (a link of that
// name, even a dangling one, takes it too).
bool Free(const RunFolder& folder, const std::string& name) {
  return !NameTaken(folder.PathOf(name)) && !NameTaken(folder.PathOf(name) + ".part") &&
         !NameTaken(folder.PathOf(name) + ".broken");
}

// Whether the folder holds a run of the same second that states the same.
bool HeldAlready(const RunFolder& folder, const std::string& name,
                 const replay::SessionResult& result) {
  for (const std::string& held : NamesOfItsSecond(name)) {
    std::string text, message;
    if (!NameTaken(folder.PathOf(held)) || !ReadOwnText(folder.PathOf(held), text, message))
      continue;
    const replay::EndLinesRead end = replay::ReadEndLines(text);
    if (end.kind == replay::EndLinesRead::kFound && end.result == result) return true;
  }
  return false;
}

// Writes the run as PATH.part, made anew (never over a file or through a
// link) and held as a recording being written is, and gives it its name once
// whole. False with one line.
bool WriteRun(const std::string& path, const std::string& text, std::string& message) {
  const std::string part = path + ".part";
  const replay::OwnFile made = replay::OpenOwnFile(part, replay::OwnFile::kCreateNew);
  if (made.fault != replay::OwnFile::kOpened) {
    message = part + ": cannot create" + (made.why.empty() ? std::string() : ": " + made.why);
    return false;
  }
  replay::TryLockFile(made.file);
  bool ok = std::fwrite(text.data(), 1, text.size(), made.file) == text.size();
  ok = std::fclose(made.file) == 0 && ok;
  std::vector<std::string> notes;
  if (ok && MoveOwnFile(part, path, notes)) return true;
  message = notes.empty() ? part + ": cannot write" : notes.front();
  std::error_code error;
  if (replay::IsOwnFile(part)) fs::remove(part, error);
  return false;
}

}  // namespace

AddedRuns AddRuns(const RunFolder& folder, const std::vector<NamedRun>& runs,
                  const std::function<bool()>& keep_going, const std::string& shown_as) {
  AddedRuns added;
  std::string message;
  if (!folder.Make(message)) {
    added.refused = static_cast<int>(runs.size());
    added.notes.push_back(message);
    return added;
  }
  for (const NamedRun& run : runs) {
    const std::string shown = shown_as + ": " + run.name;
    if (!IsRunFileName(run.name)) {
      ++added.refused;
      added.notes.push_back(shown + ": not a run's name");
      continue;
    }
    const replay::EndLinesRead end = replay::ReadEndLines(run.text);
    if (end.kind == replay::EndLinesRead::kFound && HeldAlready(folder, run.name, end.result)) {
      ++added.already;
      continue;
    }
    replay::VerifyLimits limits;
    limits.keep_going = keep_going;
    limits.stop_reason = "no time left to verify it (open the file again)";
    const replay::Verification verified = replay::VerifyRecordingText(run.text, shown, limits);
    if (verified.verdict != replay::Verification::kVerified) {
      ++added.refused;
      added.notes.push_back(verified.message + " (not added)");
      continue;
    }
    std::string name = Free(folder, run.name) ? run.name : std::string();
    for (const std::string& candidate : NamesOfItsSecond(run.name)) {
      if (!name.empty()) break;
      if (Free(folder, candidate)) name = candidate;
    }
    if (name.empty()) {
      ++added.refused;
      added.notes.push_back(shown + ": every name of its second is taken (not added)");
      continue;
    }
    if (name != run.name)
      added.notes.push_back(shown + ": another run has its name; added as " + name);
    if (!WriteRun(folder.PathOf(name), run.text, message)) {
      ++added.refused;
      added.notes.push_back(message);
      continue;
    }
    ++added.added;
  }
  folder.RemoveUnkept(keep_going, added.notes);
  return added;
}

std::string DescribeAddedRuns(const AddedRuns& added, const std::string& shown_as) {
  auto runs = [](int n) { return std::to_string(n) + (n == 1 ? " run" : " runs"); };
  std::string text = shown_as + ": " + runs(added.added) + " added to the table";
  if (added.already > 0) text += ", " + std::to_string(added.already) + " kept already";
  if (added.refused > 0) text += ", " + std::to_string(added.refused) + " refused";
  return text;
}

}  // namespace sixshot::best_runs

#include "best_runs/run_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "replay/end_lines.h"
#include "replay/file_lock.h"
#include "replay/headless_run.h"
#include "replay/recording_file.h"
#include "replay/script.h"
#include "replay/script_file.h"

namespace sixshot::best_runs {

using namespace replay;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartSuffix = ".part";
constexpr char kBrokenSuffix[] = ".broken";
// More frames than a program could record in two days of play (at 60 a
// second): a file no session left, not worth the time to replay.
constexpr uint64_t kMostFramesRecorded = 10'000'000;

// The names in a folder, or none when it cannot be listed.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Reads an open file from its start, up to just past a script's limit.
std::string ReadOpenFile(std::FILE* file) {
  std::string text;
  char buffer[1 << 16];
  std::size_t n;
  while (text.size() <= kMaxScriptBytes + 2 * kMaxLineLength &&
         (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, n);
  }
  return text;
}

bool Rename(const std::string& from, const std::string& to, std::vector<std::string>& notes) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) notes.push_back(from + ": cannot rename to " + to + ": " + error.message());
  return !error;
}

}  // namespace

bool IsFolderFileName(std::string_view name, bool finished_only) {
  if (IsRunFileName(name)) return true;
  if (finished_only) return false;
  for (const std::string_view suffix : {kPartSuffix, std::string_view(kBrokenSuffix)}) {
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix &&
        IsRunFileName(name.substr(0, name.size() - suffix.size()))) {
      return true;
    }
  }
  return false;
}

std::string RunFolder::PathOf(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

bool RunFolder::Make(std::string& message) const {
  std::error_code error;
  fs::create_directories(path_, error);
  if (!error && fs::is_directory(path_, error)) return true;
  message = path_ + ": cannot make the folder for the best runs: " +
            (error ? error.message() : std::string("not a folder"));
  return false;
}

std::string RunFolder::NewRecordingPath(int64_t unix_seconds) const {
  for (int serial = 1; serial <= kMaxSameSecond; ++serial) {
    const std::string path = PathOf(RunFileName(unix_seconds, serial));
    std::error_code error;
    if (!fs::exists(path, error) && !fs::exists(RecordingFile::TemporaryPath(path), error)) {
      return path;
    }
  }
  return {};
}

void RunFolder::FinishUnfinished(const std::function<bool()>& keep_going,
                                 std::vector<std::string>& notes) const {
  for (const std::string& name : NamesIn(path_)) {
    if (name.size() <= kPartSuffix.size() ||
        name.compare(name.size() - kPartSuffix.size(), kPartSuffix.size(), kPartSuffix) != 0) {
      continue;
    }
    const std::string base = name.substr(0, name.size() - kPartSuffix.size());
    if (!IsRunFileName(base)) continue;
    const std::string final_path = PathOf(base);
    const std::string part = RecordingFile::TemporaryPath(final_path);
    std::FILE* file = std::fopen(part.c_str(), "r+b");
    if (file == nullptr) continue;
    // Held by a program still recording it, or just being made.
    const std::string text = TryLockFile(file) ? ReadOpenFile(file) : std::string();
    if (text.empty()) {
      std::fclose(file);
      continue;
    }
    const EndLinesRead end = ReadEndLines(text);
    if (end.kind == EndLinesRead::kFound) {  // killed between its end lines and its rename
      std::fclose(file);
      Rename(part, final_path, notes);
      continue;
    }
    // The writer ends every line it writes; a last line without its end was
    // cut short on the way to the disk.
    const std::string_view keys(
        text.data(), end.kind == EndLinesRead::kNone ? text.rfind('\n') + 1 : end.keys_bytes);
    std::vector<Segment> script;
    ScriptError fault;
    if (!ParseScript(keys, script, fault)) {
      std::fclose(file);
      notes.push_back(part + ":" + std::to_string(fault.line) + ": " + fault.what + " (kept as " +
                      base + kBrokenSuffix + ")");
      Rename(part, final_path + kBrokenSuffix, notes);
      continue;
    }
    uint64_t frames = 0;
    for (const Segment& segment : script) frames += segment.frames;
    if (frames > kMostFramesRecorded) {
      std::fclose(file);
      notes.push_back(part + ": " + std::to_string(frames) +
                      " frames, more than any session records (kept as " + base + kBrokenSuffix +
                      ")");
      Rename(part, final_path + kBrokenSuffix, notes);
      continue;
    }
    const HeadlessRun run = RunHeadless(script, keep_going);
    if (!run.complete) {
      std::fclose(file);
      notes.push_back(part +
                      ": left unfinished by a crash; too long to finish now, left for "
                      "the next start");
      continue;
    }
    const std::string lines = FormatEndLines(run.result);
    bool ok = std::fseek(file, static_cast<long>(keys.size()), SEEK_SET) == 0 &&
              std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok && text.size() > keys.size() + lines.size()) {
      fs::resize_file(part, keys.size() + lines.size(), error);
    }
    if (!ok || error) {
      notes.push_back(part + ": cannot write its end lines" +
                      (error ? ": " + error.message() : std::string()));
      continue;
    }
    if (Rename(part, final_path, notes)) {
      const GameResult* best = run.result.Best();
      notes.push_back("finished " + base + ", left unfinished by a crash or a kill: " +
                      std::to_string(run.result.frames) + " frames, best score " +
                      (best != nullptr ? std::to_string(best->score) : std::string("-")));
    }
  }
}

std::vector<KeptRun> RunFolder::ReadRanked(std::vector<std::string>& notes) const {
  std::vector<KeptRun> runs;
  for (const std::string& name : NamesIn(path_)) {
    if (!IsRunFileName(name)) continue;
    std::string text, message;
    if (!ReadScriptFile(PathOf(name), text, message)) {
      notes.push_back(message);
      continue;
    }
    const EndLinesRead end = ReadEndLines(text);
    if (end.kind == EndLinesRead::kFound) {
      runs.push_back({name, end.result});
    } else if (end.kind == EndLinesRead::kNone) {
      notes.push_back(PathOf(name) + ": no end lines, not ranked");
    } else {
      notes.push_back(PathOf(name) + ":" + std::to_string(end.line) + ": " + end.what +
                      ", not ranked");
    }
  }
  RankRuns(runs);
  return runs;
}

void RunFolder::RemoveUnkept(std::vector<std::string>& notes) const {
  std::vector<std::string> ignored;
  for (const std::string& name : RunsToRemove(ReadRanked(ignored))) {
    std::error_code error;
    fs::remove(PathOf(name), error);
    if (error) notes.push_back(PathOf(name) + ": cannot remove: " + error.message());
  }
}

}  // namespace sixshot::best_runs

// RunFolder::FinishUnfinished: the recordings a crash or a kill left as
// NAME.part, replayed headless and given their end lines and their names.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "best_runs/folder_files.h"
#include "best_runs/run_folder.h"
#include "replay/end_lines.h"
#include "replay/file_lock.h"
#include "replay/headless_run.h"
#include "replay/own_file.h"
#include "replay/recording_check.h"
#include "replay/recording_file.h"
#include "replay/script.h"
#include "replay/script_file.h"
#include "replay/script_writer.h"

namespace sixshot::best_runs {

using namespace replay;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartSuffix = ".part";
constexpr char kBrokenSuffix[] = ".broken";
// An empty NAME.part is one a program has just made and not yet locked, or
// one whose session could not write a byte (a full disk): after this long
// without a change it is the second.
constexpr auto kJustMade = std::chrono::minutes(1);

bool JustMade(const std::string& path) {
  std::error_code error;
  const fs::file_time_type changed = fs::last_write_time(path, error);
  return !error && fs::file_time_type::clock::now() - changed < kJustMade;
}

// One unfinished recording, open and locked: finishes it, or says why not.
class Finishing {
 public:
  Finishing(const RunFolder& folder, const std::string& base, std::FILE* file,
            std::vector<std::string>& notes)
      : base_(base),
        final_(folder.PathOf(base)),
        part_(RecordingFile::TemporaryPath(final_)),
        file_(file),
        notes_(notes) {}
  Finishing(const Finishing&) = delete;
  Finishing& operator=(const Finishing&) = delete;
  ~Finishing() {
    if (file_ != nullptr) std::fclose(file_);
  }

  void Run(const std::function<bool()>& keep_going) {
    std::string text, why;
    if (!ReadScriptText(file_, text, why)) {
      notes_.push_back(part_ + ": cannot read: " + why);
      return;
    }
    if (text.empty()) {
      if (JustMade(part_)) return;  // just being made
      Close();
      std::error_code error;
      if (IsOwnFile(part_)) fs::remove(part_, error);
      notes_.push_back(part_ + ": empty: its session could not write a byte (" +
                       (error ? "cannot remove: " + error.message() : std::string("removed")) +
                       ")");
      return;
    }
    const EndLinesRead end = ReadEndLines(text, false);
    if (end.kind == EndLinesRead::kFound) {  // killed between its end lines and its rename
      Close();
      MoveOwnFile(part_, final_, notes_);
      return;
    }
    // The writer ends every line it writes; a last line without its end was
    // cut short on the way to the disk.
    const std::string_view keys(
        text.data(), end.kind == EndLinesRead::kNone ? text.rfind('\n') + 1 : end.keys_bytes);
    uint64_t frames = 0;
    ScriptError fault;
    if (!CountScriptFrames(keys, frames, fault)) {
      SetAside(part_ + ":" + std::to_string(fault.line) + ": " + fault.what);
      return;
    }
    if (frames > kMaxVerifyFrames) {
      SetAside(part_ + ": " + std::to_string(frames) + " frames, more than any session records");
      return;
    }
    std::vector<Segment> script;
    ParseScript(keys, script, fault);
    const HeadlessRun run = RunHeadless(script, keep_going);
    if (!run.complete) {
      notes_.push_back(part_ +
                       ": left unfinished by a crash; too long to finish now, left for the next "
                       "start");
      return;
    }
    // A session ends on the frame that counts Escape: keys after it (which no
    // session records) are left out, so that the keys hold what the end
    // lines state.
    const std::string kept =
        run.result.frames < frames ? FirstFrames(keys, run.result.frames) : std::string(keys);
    if (!Write(keys, kept + FormatEndLines(run.result), text.size())) return;
    if (MoveOwnFile(part_, final_, notes_)) {
      const GameResult* best = run.result.Best();
      notes_.push_back("finished " + base_ + ", left unfinished by a crash or a kill: " +
                       std::to_string(run.result.frames) + " frames, best score " +
                       (best != nullptr ? std::to_string(best->score) : std::string("-")));
    }
  }

 private:
  void Close() {
    std::fclose(file_);
    file_ = nullptr;
  }

  // `why` begins with the file's path.
  void SetAside(const std::string& why) {
    Close();
    notes_.push_back(why + " (kept as " + base_ + kBrokenSuffix + ")");
    MoveOwnFile(part_, final_ + kBrokenSuffix, notes_);
  }

  // Writes `finished` in place of the file's `size` bytes, from where it
  // parts from `keys`: a kill on the way leaves a file finished again next
  // time.
  bool Write(std::string_view keys, const std::string& finished, std::size_t size) {
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(keys.begin(), keys.end(), finished.begin(), finished.end()).first -
        keys.begin());
    errno = 0;
    bool ok = std::fseek(file_, static_cast<long>(same), SEEK_SET) == 0 &&
              std::fwrite(finished.data() + same, 1, finished.size() - same, file_) ==
                  finished.size() - same &&
              std::fflush(file_) == 0;
    ok = ok && (size <= finished.size() || TruncateOwnFile(file_, finished.size()));
    const int error = errno;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
      notes_.push_back(part_ +
                       ": cannot write its end lines: " + std::strerror(error != 0 ? error : EIO));
    }
    return ok;
  }

  const std::string base_, final_, part_;
  std::FILE* file_;
  std::vector<std::string>& notes_;
};

}  // namespace

void RunFolder::FinishUnfinished(const std::function<bool()>& keep_going,
                                 std::vector<std::string>& notes) const {
  int waiting = 0;  // not begun for want of time
  for (const std::string& name : NamesIn(path())) {
    if (!IsFolderFileName(name) || name.size() <= kPartSuffix.size() ||
        name.compare(name.size() - kPartSuffix.size(), kPartSuffix.size(), kPartSuffix) != 0) {
      continue;
    }
    if (keep_going && !keep_going()) {
      ++waiting;
      continue;
    }
    const std::string base = name.substr(0, name.size() - kPartSuffix.size());
    const std::string part = PathOf(name);
    const OwnFile opened = OpenOwnFile(part, OwnFile::kReadWrite);
    if (opened.fault == OwnFile::kNotRegular) {
      notes.push_back(part + ": " + opened.why + ", not a recording: left alone");
      continue;
    }
    if (opened.fault != OwnFile::kOpened) {
      // Gone since the folder was listed: finished by another copy.
      if (NameTaken(part)) notes.push_back(part + ": cannot open to finish it: " + opened.why);
      continue;
    }
    if (!TryLockFile(opened.file)) {  // a program still records it
      std::fclose(opened.file);
      continue;
    }
    Finishing(*this, base, opened.file, notes).Run(keep_going);
  }
  if (waiting > 0) {
    notes.push_back(path() + ": " + std::to_string(waiting) +
                    (waiting == 1 ? " recording" : " recordings") +
                    " left unfinished by a crash wait for the next start");
  }
}

}  // namespace sixshot::best_runs

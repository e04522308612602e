/*
 * Writes and splits the text file that holds several runs, each under a #run line and closed by
 * its recording's end line, between a header with the program version and a closing count.
 * ReadRunsFile walks the text with the Lines cursor one line at a time and stops at the first
 * fault, giving its line number and a reason. A run's text is sliced from the original, byte for
 * byte.
 */
#include "best_runs/runs_file.h"

#include <algorithm>
#include <charconv>

#include "best_runs/table.h"
#include "replay/end_lines.h"

namespace sixshot::best_runs {
namespace {

constexpr std::string_view kHeader = "#sixshot runs ";
constexpr std::string_view kRunLine = "#run ";
constexpr std::string_view kRecordingEnd = "#end sixshot ";  // a recording's end line
constexpr std::string_view kClosing = "#end runs ";
constexpr std::size_t kMostVersionBytes = 32;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsVersion(std::string_view text) {
  // Up to 32 bytes of letters, digits and . + - ~; an empty version is refused.
  return !text.empty() && text.size() <= kMostVersionBytes &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  c == '.' || c == '+' || c == '-' || c == '~';
         });
}

// The text's lines one by one: each without its line end (LF, or CR LF).
class Lines {
 public:
  // A cursor over the text: line() means nothing until Next has returned true, and Next returns
  // false once every byte is used, so a text ending in LF yields no empty last line.
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next() {
    if (next_ >= text_.size()) return false;
    begin_ = next_;
    const std::size_t lf = text_.find('\n', begin_);
    ended_ = lf != std::string_view::npos;
    next_ = ended_ ? lf + 1 : text_.size();
    // For example, "a\r\nb" yields "a" with ended() true, then "b" with ended() false.
    line_ = text_.substr(begin_, (ended_ ? lf : text_.size()) - begin_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    ++number_;
    return true;
  }
  std::string_view line() const { return line_; }
  bool ended() const { return ended_; }
  std::size_t begin() const { return begin_; }
  std::size_t next() const { return next_; }
  uint64_t number() const { return number_; }

 private:
  std::string_view text_;
  std::string_view line_;
  std::size_t begin_ = 0;
  std::size_t next_ = 0;
  bool ended_ = false;
  uint64_t number_ = 0;
};

RunsFileRead Fault(uint64_t line, std::string what) {
  RunsFileRead read;
  read.line = line;
  read.what = std::move(what);
  return read;
}

}  // namespace

bool IsRunsFile(std::string_view text) {
  return StartsWith(text, kHeader);
}

std::string FormatRunsFile(const std::vector<NamedRun>& runs) {
  std::string text = std::string(kHeader) + replay::kProgramVersion + "\n";
  // Each run's text must end with its line end, or the next #run would join its last line.
  for (const NamedRun& run : runs) text += std::string(kRunLine) + run.name + "\n" + run.text;
  return text + std::string(kClosing) + std::to_string(runs.size()) + "\n";
}

RunsFileRead ReadRunsFile(std::string_view text) {
  Lines lines(text);
  if (!lines.Next() || !StartsWith(lines.line(), kHeader)) {
    return Fault(1, "not a file of runs: it does not begin with \"#sixshot runs\"");
  }
  if (!IsVersion(lines.line().substr(kHeader.size()))) return Fault(1, "a bad version");
  RunsFileRead read;
  while (lines.Next()) {
    const std::string_view line = lines.line();
    if (StartsWith(line, kClosing)) {
      const std::string_view count = line.substr(kClosing.size());
      std::size_t n = 0;
      const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
      // from_chars takes no sign and fails on an empty count; a leading zero is refused so a count
      // has one spelling, so "02" fails.
      if (error != std::errc() || end != count.data() + count.size() ||
          (count.size() > 1 && count[0] == '0')) {
        return Fault(lines.number(), "a bad count of runs");
      }
      if (n != read.runs.size()) {
        return Fault(lines.number(), "the file states " + std::to_string(n) + " runs and holds " +
                                         std::to_string(read.runs.size()));
      }
      // Any further line, even an empty one from an extra LF, is refused.
      if (lines.Next()) return Fault(lines.number(), "text after the closing line");
      read.ok = true;
      return read;
    }
    if (!StartsWith(line, kRunLine)) {
      return Fault(lines.number(), "expected \"#run NAME\" or \"#end runs COUNT\"");
    }
    const std::string name(line.substr(kRunLine.size()));
    if (!IsRunFileName(name)) return Fault(lines.number(), "not a run's name: " + name);
    for (const NamedRun& run : read.runs) {
      if (run.name == name) return Fault(lines.number(), name + " is in the file twice");
    }
    // Checked before the run is read, so the fault names the 101st #run line.
    if (read.runs.size() == kMostRunsInFile) {
      return Fault(lines.number(), "more than " + std::to_string(kMostRunsInFile) + " runs");
    }
    // The run is every line up to and with its end line.
    const std::size_t from = lines.next();
    bool closed = false;
    while (!closed && lines.Next()) {
      if (StartsWith(lines.line(), kRunLine) || StartsWith(lines.line(), kClosing)) {
        return Fault(lines.number(), name + " has no end line before this line");
      }
      // An end line without its LF (the file's last bytes) does not close the run, so a run is
      // always cut with its line end.
      closed = StartsWith(lines.line(), kRecordingEnd) && lines.ended();
    }
    if (!closed) return Fault(lines.number(), "the file ends inside " + name);
    // lines.next() is just past the end line's LF, so the run keeps every byte, CRs included.
    read.runs.push_back({name, std::string(text.substr(from, lines.next() - from))});
  }
  // The text ran out without a closing line; the line given is the last one read.
  return Fault(lines.number(), "cut short: no closing \"#end runs COUNT\" line");
}

}  // namespace sixshot::best_runs

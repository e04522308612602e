// A file of runs: every kept run in one text file, each under its name in
// the table, so that a player can keep the table safe or move it to another
// device (the web page's Download all writes one; the page's Open
// recording... and the desktop's --replay FILE add its runs to the table,
// --verify FILE checks each). replay/FORMAT.md gives the grammar:
//
//   #sixshot runs 1.0
//   #run 20250114-153012.rec
//   ...the recording, up to and with its #end line...
//   #run 20250115-080000.rec
//   ...
//   #end runs 2
//
// Each run is a finished recording, which closes with its end line, so the
// next line is the next #run (or the last line): no length to trust. Names
// are the table's own (IsRunFileName), never a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sixshot::best_runs {

// More runs than any table keeps, for a file put together by hand.
constexpr std::size_t kMostRunsInFile = 100;

struct NamedRun {
  std::string name;  // its name in the table: IsRunFileName
  std::string text;  // the whole recording, with its end lines
  friend bool operator==(const NamedRun&, const NamedRun&) = default;
};

// Whether a text is a file of runs, by its first line (any recording's
// first line is something else).
bool IsRunsFile(std::string_view text);

// The file of `runs`, in their order. Every text must be a finished
// recording: its last line is its end line, with its line end.
std::string FormatRunsFile(const std::vector<NamedRun>& runs);

struct RunsFileRead {
  bool ok = false;
  std::vector<NamedRun> runs;  // ok: in the file's order
  uint64_t line = 0;           // not ok: the faulty line, from 1
  std::string what;            // not ok: the fault
};

// Splits a file of runs into its runs. Checks the file's own lines only:
// the header, each name (a run's name, once in the file), that each run
// closes with an end line, and the closing count. Whether a run's keys and
// end lines hold is for the recording's readers (replay/verify.h).
RunsFileRead ReadRunsFile(std::string_view text);

}  // namespace sixshot::best_runs

// Files of runs (best_runs/runs_file.h: every run of a table in one file, as
// the web page's Download all writes them) on the desktop: --verify FILE
// checks each run in it, and --replay FILE adds its runs to the player's
// table of best runs in place of playing anything back.
#pragma once

#include <string>

namespace sixshot::program {

// Whether the file at `path` begins as a file of runs does. False for "-"
// (standard input is a recording) and for a file that cannot be read (its
// reader says why).
bool IsRunsFilePath(const std::string& path);

// Verifies every run in the file: one line each ("NAME: verified: ..." on
// standard output, any other verdict on standard error as --verify prints
// it). The exit status: 0 when all verify, else that of the first that does
// not; 2 for a file that is not a good file of runs.
int VerifyRunsFile(const std::string& path);

// Adds the file's runs to the table (best_runs/add_runs.h), says how many on
// standard output and prints the table. The exit status: 0, 1 when a run was
// refused, 2 for a bad file or no table to add to.
int AddRunsFile(const std::string& path);

}  // namespace sixshot::program

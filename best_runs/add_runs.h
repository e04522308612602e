// Adding the runs of a file of runs (runs_file.h) to the table's folder, by
// the table's own rules: the page's Open recording... and the desktop's
// --replay FILE both do it this one way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "best_runs/run_folder.h"
#include "best_runs/runs_file.h"

namespace sixshot::best_runs {

struct AddedRuns {
  int added = 0;    // written into the folder (trimming may have removed some since)
  int already = 0;  // the folder holds them already
  int refused = 0;  // they do not verify, or not in the time given
  // One line for each run refused or renamed, and each fault of the folder.
  std::vector<std::string> notes;
};

// Each run must verify (its keys replayed headless reach its end lines) before
// it is written; `keep_going` is asked as the replays run, and the runs it
// stops are refused. A run the folder holds already (the same name and the
// same end lines) is left; one whose name another recording has takes the
// next free name of its second. The runs not kept are then removed, as at a
// session's end. `shown_as` names the file in the notes.
AddedRuns AddRuns(const RunFolder& folder, const std::vector<NamedRun>& runs,
                  const std::function<bool()>& keep_going, const std::string& shown_as);

// "3 runs added from FILE, 1 kept already, 1 refused": the count in one line.
std::string DescribeAddedRuns(const AddedRuns& added, const std::string& shown_as);

}  // namespace sixshot::best_runs

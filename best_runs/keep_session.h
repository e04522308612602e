// A session about to be played, kept in the table of best runs: the desktop
// program and the web page both keep every game this one way.
#pragma once

#include <functional>
#include <string>

#include "best_runs/run_folder.h"

namespace sixshot::best_runs {

struct KeptSession {
  // The session's recording for the table, named for the moment it begins;
  // empty when it cannot be kept.
  std::string table_path;
  // When another program has taken that name first (two sessions begun in
  // the same second), the next name to try; empty when there is none.
  std::function<std::string()> next_table_path;
  // For the session's end, once the recording is finished: removes the runs
  // not kept (for a few seconds at most). Empty when the folder cannot be
  // made.
  std::function<void()> after_finish;
};

// Makes the folder if it is missing and names the session's recording in it.
// `note` is given one line for each fault (the session is played all the same).
KeptSession KeepSession(const RunFolder& folder,
                        const std::function<void(const std::string&)>& note);

}  // namespace sixshot::best_runs

// The table of best runs in the page. The browser's storage (scores.js)
// keeps the recordings and copies them into the in-memory folder kRunsFolder
// when the page opens; there the program ranks, finishes and trims them with
// the desktop's own rules (best_runs/run_folder.h), and the page stores back
// whatever changed. Each session the page plays is recorded into the folder
// as the desktop records it into the player's data folder.
#pragma once

#include <string>

#include "best_runs/table.h"
#include "session/session.h"

namespace sixshot::program::web {

constexpr char kRunsFolder[] = "/runs";

// Finishes the recordings that pages closed in mid-session left (for a few
// seconds at most: one that takes longer is left for the next time) and
// removes the runs not kept. One line on the console for each note.
void TidyRuns();

// Gives a session about to be played its recording in the folder; when the
// session ends, the runs not kept are removed and the page is told.
void KeepSession(session::SessionOptions& options);

// The frame to watch the kept run `name` from (a second before its best
// game); 0 when the folder holds no such run.
uint64_t WatchFrom(const std::string& name);

// The table as the page shows it, as JSON: the ten best and the last, best
// first, each {"rank": "1" to "10" or "last", "file", "score" and "level" of
// its best game (null without a game), "games", "frames", "date" (UTC),
// "now"}. `now`, when not null, is the session being played, ranked among
// them as it stands.
std::string RunTableJson(const best_runs::KeptRun* now);

}  // namespace sixshot::program::web

// Watching a run of the world board in the page: world.js fetches its
// recording into the in-memory file system, and it is played back from a
// second before its best game, as a kept run of the page's own table is.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "best_runs/table.h"
#include "program/web/page.h"
#include "replay/end_lines.h"
#include "replay/script_file.h"

extern "C" {
// The page: plays back the recording at `path`, shown to the player as
// `shown_as`, in place of recording a game, from a second before the best
// game its end lines state (from its first frame when they state none, or
// are not there to read). 1, 0 or -1 as sixshot_play_back.
EMSCRIPTEN_KEEPALIVE int sixshot_watch_recording(const char* path, const char* shown_as) {
  using namespace sixshot;
  uint64_t from = 1;
  std::string text, message;
  if (replay::ReadScriptFile(path, text, message)) {
    const replay::EndLinesRead read = replay::ReadEndLines(text, false);
    if (read.kind == replay::EndLinesRead::kFound) from = best_runs::WatchFrom(read.summary);
  }
  // A recording that cannot be read or played shows its fault as any other.
  return program::web::PlayBack(path, shown_as, from);
}
}

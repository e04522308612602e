// The table of best runs in the window of a game played (runs_screen.h), and
// the run chosen there watched in the same window, as `--replay N` shows it:
// a session of its own that plays the kept recording back at the viewer's
// pace (P or a pad's Start pauses, S or right steps a frame, 1 to 8 or the
// shoulders set the pace) on a WatchPlatform, until its end, Escape or the
// pad's east button bring the table back. The game played runs no frame
// meanwhile, so its recording is unchanged.
#pragma once

#include <memory>
#include <string>

#include "best_runs/run_folder.h"
#include "platform/program_platform.h"
#include "session/runs_screen.h"
#include "session/session_platform.h"
#include "session/watch_platform.h"

namespace sixshot::session {

class Session;

class RunsView {
 public:
  RunsView(ProgramPlatform& program, SessionPlatform& platform);
  ~RunsView();
  RunsView(const RunsView&) = delete;
  RunsView& operator=(const RunsView&) = delete;

  // The folder of the table; `watch_trace` (tests) takes each watched run's
  // state trace. No table without a folder.
  void SetFolder(std::string folder, std::string watch_trace);
  bool available() const { return !folder_.path().empty(); }

  // Shows the table, its runs read anew from the folder.
  void Open();
  // One step of the game played while the table is up: the table answers
  // what was pressed, or the run watched shows its next frame. False once the
  // table has closed (the game played goes on, drawn without it).
  bool Tick();

  bool watching() const { return watch_ != nullptr; }
  const RunsScreen& screen() const { return screen_; }

 private:
  bool TableTick();
  void WatchTick();
  void Watch(const RunRow& row);
  void StopWatching();
  void ShowTable();
  // Presses of the player's own keys for a control and of the key of its
  // name (which the controls may have taken).
  int Presses(int key);
  // Forgets every press so far (keys held stay held).
  void Drain();

  ProgramPlatform& program_;
  SessionPlatform& platform_;
  best_runs::RunFolder folder_{""};
  std::string watch_trace_;
  RunsScreen screen_;
  WatchPlatform watch_platform_;
  std::unique_ptr<Session> watch_;
};

}  // namespace sixshot::session

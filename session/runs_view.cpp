#include "session/runs_view.h"

#include <utility>
#include <vector>

#include "platform/error_line.h"
#include "session/session.h"

namespace sixshot::session {
namespace {

// Keys of the program's own and a playback's, forgotten with the rest.
constexpr int kOtherKeys[] = {keys::kY,
                              keys::kN,
                              program_keys::kPause,
                              program_keys::kOptions,
                              program_keys::kRuns,
                              program_keys::kSlower,
                              program_keys::kFaster,
                              playback_keys::kStep,
                              '1',
                              '2',
                              '4',
                              '8'};

}  // namespace

RunsView::RunsView(ProgramPlatform& program, SessionPlatform& platform)
    : program_(program), platform_(platform), watch_platform_(platform.real()) {}

RunsView::~RunsView() = default;

void RunsView::SetFolder(std::string folder, std::string watch_trace) {
  folder_ = best_runs::RunFolder(std::move(folder));
  watch_trace_ = std::move(watch_trace);
}

void RunsView::Open() {
  std::vector<std::string> notes;
  // The session's own recording is not among them until it has ended.
  const std::vector<best_runs::KeptRun> ranked = folder_.ReadRanked(notes);
  for (const std::string& note : notes) PrintErrorLine(note);
  screen_.Open(RunRows(ranked), notes.empty() ? std::string() : notes.back());
  Drain();
  ShowTable();
}

bool RunsView::Tick() {
  if (watch_ != nullptr) {
    WatchTick();
    return true;
  }
  return TableTick();
}

int RunsView::Presses(int key) {
  return platform_.RealHitCount(key) + platform_.RealHitCount(program_keys::Spare(key));
}

bool RunsView::TableTick() {
  RunsInput input;
  input.up = Presses(keys::kUp);
  input.down = Presses(keys::kDown);
  // Fire and Return, and a pad's south button whichever button fires.
  input.select = Presses(keys::kSpace) + Presses(keys::kEnter) + platform_.RealHitCount(keys::kY);
  // Escape (a pad's Back) and a pad's east button.
  input.back = platform_.RealHitCount(keys::kEscape) + platform_.RealHitCount(keys::kN);
  input.taps = program_.TakeTaps();
  const RunsChoice choice = screen_.Tick(input);
  // Closed, the player's side forgets what was pressed.
  if (choice.kind == RunsChoice::Kind::kClose) return false;
  if (choice.kind == RunsChoice::Kind::kWatch) {
    // Nothing pressed at the table counts in the run watched. (Keys asked
    // again before the next picture may wait a moment for the keyboard: only
    // here and on the way out, never at every step.)
    Drain();
    Watch(screen_.rows()[choice.row]);
    if (watch_ != nullptr) {
      WatchTick();
      return true;
    }
  }
  ShowTable();
  return true;
}

void RunsView::Watch(const RunRow& row) {
  SessionOptions options;
  options.replay_path = folder_.PathOf(row.file);
  options.show_from = row.watch_from;
  options.trace_path = watch_trace_;
  options.show_playback = [this](const PlaybackStatus& status) {
    program_.SetOverlay(WatchOverlay(status));
  };
  watch_platform_.Restart();
  auto watch = std::make_unique<Session>(watch_platform_);
  // The window is up: no prompt, and the run plays in it as it is.
  watch->AnswerPrompt(MainRoutine::Answer::kWindowed);
  std::string message;
  if (!watch->Open(options, message)) {
    PrintErrorLine(message);
    screen_.SetNote(message);
    return;
  }
  // Up to its first frame: the prompt answered unseen, the pictures and
  // sounds the window has already.
  while (watch->next() != MainRoutine::Next::kFrame && watch->Step()) {
  }
  watch_ = std::move(watch);
}

void RunsView::WatchTick() {
  // The pad's east button is back, as Escape is; the d-pad's right (or the
  // right arrow) steps a frame, as S does. Other keys the run's session reads
  // itself (session.h); taps do nothing.
  const bool back = platform_.RealHitCount(keys::kN) > 0;
  for (int steps = Presses(keys::kRight); steps > 0; --steps) watch_->playback().Step();
  program_.TakeTaps();
  program_.TakeFocusLost();
  program_.TakePressedKey();
  program_.TakePressedPadButton();
  if (back || !watch_->Step()) StopWatching();
}

void RunsView::StopWatching() {
  watch_.reset();
  Drain();
  ShowTable();
}

void RunsView::ShowTable() {
  program_.SetOverlay(screen_.Draw());
  platform_.PresentAgain();
}

void RunsView::Drain() {
  platform_.ReadRealKeys();
  for (const int key : kControlKeys) platform_.RealHitCount(program_keys::Spare(key));
  for (const int key : kOtherKeys) platform_.RealHitCount(key);
  program_.TakePressedKey();
  program_.TakePressedPadButton();
  program_.TakeTaps();
  program_.TakeFocusLost();
}

}  // namespace sixshot::session

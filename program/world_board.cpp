/*
 * Connects the desktop program to the world board named in the player's settings: keeping the
 * board settings, submitting a run, printing the world table, fetching a world run to replay, and
 * the in-game side. SetBoard is the common first step, and each action stops with a warning when
 * it gives no board. StartBoardSide wraps a session's after_finish so that a new table best is
 * queued in the outbox, and starts the one outbox sender, which lasts until exit. BoardColumn
 * gives the score table a text for each run, built from the board's refreshed run states and the
 * outbox's waiting entries.
 */
#include "program/world_board.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "best_runs/run_folder.h"
#include "board_client/outbox.h"
#include "board_client/run_states.h"
#include "board_client/sender.h"
#include "board_client/sending.h"
#include "board_client/world.h"
#include "platform/error_line.h"
#include "program/data_folder.h"
#include "program/player_settings.h"
#include "settings/settings_file.h"

namespace sixshot::program {
namespace {

namespace fs = std::filesystem;

// The longest recording read to be sent (the board takes 4 MiB).
constexpr uintmax_t kMostBytes = 8 * 1024 * 1024;
// Where --replay world:N keeps the run it fetched.
constexpr char kWorldRunFile[] = "world-board-run.rec";

// Flushed at once so that each line shows up even when stdout is buffered, as it is when piped.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Warn(const std::string& line) {
  PrintErrorLine(line);
}

// Success is an empty `error`, not a non-empty text: an empty file also gives an empty text, so
// callers must test `error`.
std::string ReadRecording(const std::string& path, std::string& error) {
  std::error_code fault;
  const uintmax_t size = fs::file_size(path, fault);
  if (fault) {
    error = path + ": " + fault.message();
    return {};
  }
  // The cap is twice the board's 4 MiB, so runs between the two sizes are still read and sent, and
  // the board judges them.
  if (size > kMostBytes) {
    error = path + ": longer than 8 MiB, far past what the board takes";
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(size_t(size), '\0');
  in.read(text.data(), std::streamsize(size));
  if (!in) error = path + ": cannot be read";
  return text;
}

// The ranked runs of the player's table in `folder`.
std::vector<best_runs::KeptRun> KeptRuns(const best_runs::RunFolder& folder) {
  std::vector<std::string> notes;
  return folder.ReadRanked(notes);
}

// At a session's end: the last session, when it is now the table's best,
// goes to the outbox (once).
void OfferNewBest(const board_client::Board& board) {
  // Both pointers point into the same `runs` vector, so they are equal only when the best-ranked
  // run is also the last one recorded, that is, when the session just played became the new best.
  const best_runs::RunFolder folder(board.folder);
  const std::vector<best_runs::KeptRun> runs = KeptRuns(folder);
  const best_runs::KeptRun* best = best_runs::FindRun(runs, "1");
  if (best == nullptr || best != best_runs::LastRun(runs)) return;
  std::vector<std::string> notes;
  // The states file records runs the board already knows, so one best is queued at most once even
  // if this runs again.
  if (board_client::FindState(board_client::ReadStates(board.StatesPath(), notes), best->file)) {
    return;  // sent already
  }
  std::string error;
  const std::string recording = ReadRecording(folder.PathOf(best->file), error);
  // One warning covers both failures: a read that set `error`, or an Add that set it.
  if (error.empty()) board_client::Outbox(board.OutboxPath()).Add(best->file, recording, error);
  if (!error.empty()) Warn("the new best run cannot wait to be sent to the world board: " + error);
}

// The outbox's sender while the game runs.
std::unique_ptr<board_client::OutboxSender>& Sender() {
  // Allocated and never deleted, so no static destructor runs at exit; the atexit handler in
  // StartBoardSide resets the sender it holds instead.
  static auto* sender = new std::unique_ptr<board_client::OutboxSender>();
  return *sender;
}

}  // namespace

// Gives no board when the settings cannot be read, name no board, or no data folder is available;
// the reason in why_not is dropped.
std::optional<board_client::Board> SetBoard() {
  settings::SettingsText read;
  std::string path;
  std::string why_not;
  if (!ReadPlayerSettings(read, path, why_not) || read.settings.board.empty()) return std::nullopt;
  const std::string folder = PlayerDataFolder(why_not);
  if (folder.empty()) return std::nullopt;
  board_client::Board board;
  board.address = read.settings.board;
  board.folder = folder;
  return board;
}

int KeepBoardSettings(const session::CommandLine& line) {
  settings::SettingsText read;
  std::string path;
  std::string why_not;
  if (!ReadPlayerSettings(read, path, why_not)) {
    Warn("no place for the settings: " + why_not);
    return 1;
  }
  for (const std::string& warning : read.warnings) Warn(warning);
  // board_given lets an empty address clear the board; auto_submit changes only when given, and
  // any word but "on" turns it off.
  if (line.board_given) read.settings.board = line.board;
  if (!line.auto_submit.empty()) read.settings.auto_submit = line.auto_submit == "on";
  std::string error;
  if (!settings::WriteSettingsFile(path, settings::WriteSettingsText(read.settings, read.lines),
                                   error)) {
    Warn(error);
    return 1;
  }
  const settings::Settings& s = read.settings;
  Say(s.board.empty() ? "No world board: the game uses no network"
                      : "World board: " + s.board + "; new best runs sent by themselves: " +
                            (s.auto_submit ? "on" : "off (sixshot --auto-submit on)"));
  return 0;
}

// The run is named after the given file's name, unless submit_run names a table rank: then that
// kept run's path and name replace both. Local faults give 2; otherwise board_client's code is
// returned.
int SubmitRun(const session::CommandLine& line) {
  const std::optional<board_client::Board> board = SetBoard();
  if (!board) {
    Warn("--submit: no world board set (sixshot --board URL sets one)");
    return 2;
  }
  std::string path = line.submit_path;
  std::string run = fs::path(path).filename().string();
  if (!line.submit_run.empty()) {
    const best_runs::RunFolder folder(board->folder);
    const std::vector<best_runs::KeptRun> runs = KeptRuns(folder);
    const best_runs::KeptRun* kept = best_runs::FindRun(runs, line.submit_run);
    if (kept == nullptr) {
      Warn("--submit " + line.submit_run +
           ": no such run in the table (sixshot --scores lists them)");
      return 2;
    }
    path = folder.PathOf(kept->file);
    run = kept->file;
  }
  std::string error;
  const std::string recording = ReadRecording(path, error);
  if (!error.empty()) {
    Warn("--submit: " + error);
    return 2;
  }
  return board_client::SubmitRun(*board, line.name, run, recording, Say, Warn);
}

int PrintWorld() {
  const std::optional<board_client::Board> board = SetBoard();
  if (!board) {
    Warn("--world: no world board set (sixshot --board URL sets one)");
    return 2;
  }
  return board_client::PrintWorld(*board, Say, Warn);
}

bool PrepareWorldReplay(int rank, session::SessionOptions& session) {
  const std::optional<board_client::Board> board = SetBoard();
  if (!board) {
    Warn("--replay world:" + std::to_string(rank) +
         ": no world board set (sixshot --board URL sets one)");
    return false;
  }
  // Each fetch overwrites the same file in the data folder, so only the last fetched world run is
  // kept.
  const std::string path = board->folder + "/" + kWorldRunFile;
  std::string error;
  if (!board_client::FetchWorldRun(*board, rank, path, error)) {
    Warn("--replay world:" + std::to_string(rank) + ": " + error);
    return false;
  }
  session.replay_path = path;
  return true;
}

void StartBoardSide(session::SessionOptions& session) {
  std::optional<board_client::Board> board = SetBoard();
  if (!board) return;
  settings::SettingsText read;
  std::string path;
  std::string why_not;
  if (ReadPlayerSettings(read, path, why_not) && read.settings.auto_submit &&
      !session.table_path.empty()) {
    // The earlier after_finish (the table's trimming) runs first, so OfferNewBest ranks the table
    // as trimmed; the board is copied in, since `board` is moved into the sender below.
    session.after_finish = [to = *board, trim = std::move(session.after_finish)] {
      if (trim) trim();
      OfferNewBest(to);
    };
  }
  // Stopped by an exit handler: it runs before the destructors of what
  // existed before it was registered, which the sender may still be using.
  Sender() = std::make_unique<board_client::OutboxSender>(std::move(*board));
  std::atexit([] { Sender().reset(); });
}

// Empty when no board is set. States are refreshed and the outbox read once, here; the returned
// function only looks up copies of them.
std::function<std::string(const std::string& run)> BoardColumn() {
  const std::optional<board_client::Board> board = SetBoard();
  if (!board) return {};
  const std::vector<board_client::RunState> states = board_client::RefreshedStates(*board, Warn);
  const board_client::Outbox outbox(board->OutboxPath());
  std::vector<std::string> waiting;
  for (const board_client::OutboxEntry& entry : outbox.Entries()) waiting.push_back(entry.run);
  return [states, waiting](const std::string& run) {
    const bool waits = std::find(waiting.begin(), waiting.end(), run) != waiting.end();
    return board_client::StateText(board_client::FindState(states, run), waits);
  };
}

}  // namespace sixshot::program

#include "board_client/world.h"

#include <cstdio>

#include "board_client/api.h"
#include "board_client/private_file.h"

namespace sixshot::board_client {
namespace {

// "2026-12-14T16:24:48.231423Z" -> "2026-12-14 16:24".
std::string ShortTime(const std::string& stamp) {
  if (stamp.size() < 16 || stamp[10] != 'T') return stamp;
  return stamp.substr(0, 10) + " " + stamp.substr(11, 5);
}

std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Number(int64_t n) {
  return n < 0 ? "-" : std::to_string(n);
}

}  // namespace

int PrintWorld(const Board& board, const Say& say, const Say& warn) {
  const std::string url = board.Url("/api/board?limit=" + std::to_string(kWorldRows));
  std::vector<BoardRun> runs;
  std::string error;
  if (!ReadBoardAnswer(board.fetch("GET", url, "", "", kReadSeconds), runs, error)) {
    warn("the world board at " + board.address + ": " + error);
    return 1;
  }
  if (runs.empty()) {
    say("No runs on the world board at " + board.address + " yet");
    return 0;
  }
  say("The world board at " + board.address);
  say("rank  score  level  verified          player");
  for (const BoardRun& run : runs) {
    say(RightAligned(Number(run.rank), 4) + RightAligned(Number(run.score), 7) +
        RightAligned(Number(run.level), 7) + "  " + ShortTime(run.verified) + "  " + run.player);
  }
  return 0;
}

bool FetchWorldRun(const Board& board, int rank, const std::string& path, std::string& error) {
  std::vector<BoardRun> runs;
  const std::string url = board.Url("/api/board?limit=1&offset=" + std::to_string(rank - 1));
  if (!ReadBoardAnswer(board.fetch("GET", url, "", "", kReadSeconds), runs, error)) {
    error = "the world board at " + board.address + ": " + error;
    return false;
  }
  if (runs.empty()) {
    error = "the world board at " + board.address + " has no run at rank " + std::to_string(rank);
    return false;
  }
  const HttpAnswer recording =
      board.fetch("GET", board.Url("/api/runs/" + runs[0].id + "/recording"), "", "", kReadSeconds);
  if (recording.status != 200) {
    error = "the world board's run at rank " + std::to_string(rank) + ": " + FaultLine(recording);
    return false;
  }
  return WritePrivateFile(path, recording.body, error);
}

std::vector<RunState> RefreshedStates(const Board& board, const Say& warn) {
  std::vector<std::string> notes;
  std::vector<RunState> states = ReadStates(board.StatesPath(), notes);
  for (const std::string& note : notes) warn(note);
  bool changed = false;
  for (RunState& state : states) {
    if (state.id.empty() || !(state.status == "pending" || state.status == "verified")) continue;
    const HttpAnswer answer =
        board.fetch("GET", board.Url("/api/runs/" + state.id), "", "", kRefreshSeconds);
    if (answer.status == 0) break;  // no board now: what is kept is shown
    BoardRun run;
    std::string error;
    if (!ReadRunAnswer(answer, run, error)) continue;
    if (run.status != state.status || run.rank != state.rank || run.reason != state.reason) {
      state.status = run.status;
      state.rank = run.rank;
      state.reason = run.reason;
      changed = true;
    }
  }
  std::string error;
  if (changed && !WriteStates(board.StatesPath(), states, error)) warn(error);
  return states;
}

}  // namespace sixshot::board_client

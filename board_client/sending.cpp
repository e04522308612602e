#include "board_client/sending.h"

#include <vector>

#include "board_client/outbox.h"
#include "board_client/run_states.h"

namespace sixshot::board_client {
namespace {

void KeepState(const Board& board, const RunState& state) {
  std::vector<std::string> notes;
  std::vector<RunState> states = ReadStates(board.StatesPath(), notes);
  SetState(states, state);
  std::string ignored;  // a state not kept is found again on the next refresh
  WriteStates(board.StatesPath(), states, ignored);
}

std::string Described(const BoardRun& run) {
  if (run.status == "verified") {
    return "verified" + (run.score >= 0 ? ", score " + std::to_string(run.score) : "") +
           (run.rank > 0 ? ", world rank " + std::to_string(run.rank) : "");
  }
  if (run.status == "rejected") return "rejected: " + run.reason;
  return "pending (the board replays it to prove its score)";
}

}  // namespace

std::string Board::IdentityPath() const {
  return folder + "/" + kIdentityFile;
}
std::string Board::StatesPath() const {
  return folder + "/" + kStatesFile;
}
std::string Board::OutboxPath() const {
  return folder + "/" + kOutboxFolder;
}

SendAnswer SendRun(const Board& board, const Identity& identity, const std::string& run,
                   const std::string& recording) {
  const HttpAnswer http =
      board.fetch("POST", board.Url("/api/runs"), "application/json",
                  SubmitBody(identity.name, identity.key, recording), kSendSeconds);
  SendAnswer answer = ReadSendAnswer(http);
  RunState state;
  state.run = run;
  switch (answer.sent) {
    case Sent::kStored:
    case Sent::kThere:
      state.id = answer.run.id;
      state.status = answer.run.status.empty() ? "pending" : answer.run.status;
      state.rank = answer.run.rank;
      state.reason = answer.run.reason;
      KeepState(board, state);
      break;
    case Sent::kRefused:
      state.status = "refused";
      state.reason = answer.line;
      KeepState(board, state);
      break;
    case Sent::kLater:
      break;
  }
  return answer;
}

OutboxPass SendOutbox(const Board& board, const Identity& identity, const Say& say,
                      const std::function<bool()>& keep_going) {
  OutboxPass pass;
  const Outbox outbox(board.OutboxPath());
  for (const OutboxEntry& entry : outbox.Entries()) {
    if (!keep_going()) break;
    std::string recording;
    std::string error;
    if (!outbox.Read(entry, recording, error)) {
      say(error + " (left in the outbox)");
      continue;
    }
    const SendAnswer answer = SendRun(board, identity, entry.run, recording);
    if (answer.sent == Sent::kLater) {
      pass.waiting = true;
      pass.retry_after = answer.retry_after;
      pass.line = answer.line;
      break;
    }
    outbox.Remove(entry);
    ++pass.sent;
    say(entry.run + " from the outbox: " +
        (answer.sent == Sent::kRefused ? "refused: " + answer.line : Described(answer.run)));
  }
  return pass;
}

int SubmitRun(const Board& board, const std::string& name, const std::string& run,
              const std::string& recording, const Say& say, const Say& warn) {
  Identity identity;
  std::string error;
  if (!TakeIdentity(board.IdentityPath(), name, identity, error)) {
    warn(error);
    return 1;
  }
  const Outbox outbox(board.OutboxPath());
  const auto wait_in_outbox = [&](const std::string& why) {
    std::string fault;
    if (!outbox.Add(run, recording, fault)) {
      warn("the world board cannot take " + run + " now (" + why + "), nor can it wait: " + fault);
      return 1;
    }
    say("the world board cannot take " + run + " now (" + why +
        "): it waits in the outbox, sent when the game next starts or on the next --submit");
    return 3;
  };
  const OutboxPass pass = SendOutbox(board, identity, say, [] { return true; });
  if (pass.waiting) return wait_in_outbox(pass.line);
  const SendAnswer answer = SendRun(board, identity, run, recording);
  switch (answer.sent) {
    case Sent::kStored:
      say(run + " sent to the world board as " + identity.name + ": " + Described(answer.run));
      return 0;
    case Sent::kThere:
      say("the world board has " + run + " already: " + Described(answer.run));
      return 0;
    case Sent::kRefused:
      warn("the world board refuses " + run + ": " + answer.line);
      return 1;
    case Sent::kLater:
      break;
  }
  return wait_in_outbox(answer.line);
}

}  // namespace sixshot::board_client

/*
 * Tests the client's outbox, a folder where runs wait to be sent to the world board, and the
 * sending that drains it. An entry's file name is a 15-digit zero-padded number, a dash and the
 * run's name, so names sort oldest first. SendOutbox posts entries in that order through the
 * Board's Fetcher, removes each one stored or refused, stops at an answer that says later, and
 * records each run's fate in a states file that ReadStates reads back. SubmitRun queues a run
 * before draining the outbox, and BackOffSeconds sets the wait after failures.
 */
#include "board_client/outbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board_client/run_states.h"
#include "board_client/sending.h"
#include "tests/board_client/scratch_folder.h"

namespace sixshot::board_client {
namespace {

using testing::ScratchFolder;
using testing::WriteWhole;

// EntryName pads the number to 15 digits and turns characters such as spaces and brackets into
// underscores. EntryRun undoes it and returns an empty string for any other name: too few digits,
// no dash after them, a non-digit, no run, a ".new" file or a space.
TEST(Outbox, NamesItsEntriesSoThatTheOldestSortsFirst) {
  EXPECT_EQ(EntryName(1765756800123, "20261214-231500.rec"), "001765756800123-20261214-231500.rec");
  EXPECT_EQ(EntryName(5, "my run (2).rec"), "000000000000005-my_run__2_.rec");
  EXPECT_EQ(EntryRun("001765756800123-20261214-231500.rec"), "20261214-231500.rec");
  for (const char* other :
       {"", "x", "00176575680012-a.rec", "0017657568001230a.rec", "00176575680012x-a.rec",
        "001765756800123-", "001765756800123-a.rec.new", "001765756800123-a b"}) {
    EXPECT_EQ(EntryRun(other), "") << other;
  }
}

// Entries passes over the ".new" file, notes.txt and a folder named like an entry; adding a run
// already waiting keeps its older place, so a.rec stays second.
TEST(Outbox, KeepsEachRunOnceOldestFirstAndPassesOverOtherFiles) {
  ScratchFolder folder;
  const Outbox outbox(folder / "outbox");
  EXPECT_TRUE(outbox.Entries().empty());  // no folder yet
  std::filesystem::create_directories(folder / "outbox");
  WriteWhole(folder / "outbox/000000000000001-b.rec", "B");
  WriteWhole(folder / "outbox/000000000000002-a.rec", "A");
  WriteWhole(folder / "outbox/000000000000000-c.rec.new", "half");
  WriteWhole(folder / "outbox/notes.txt", "mine");
  std::filesystem::create_directories(folder / "outbox/000000000000000-d.rec");
  std::string error;
  ASSERT_TRUE(outbox.Add("e.rec", "E", error)) << error;
  ASSERT_TRUE(outbox.Add("a.rec", "A again", error)) << error;  // waits already
  const std::vector<OutboxEntry> entries = outbox.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].run, "b.rec");
  EXPECT_EQ(entries[1].run, "a.rec");
  EXPECT_EQ(entries[2].run, "e.rec");
  std::string recording;
  ASSERT_TRUE(outbox.Read(entries[2], recording, error)) << error;
  EXPECT_EQ(recording, "E");
  EXPECT_TRUE(outbox.Holds("a.rec"));
  // Remove deletes the entry's file, and a later Read names that file in its error.
  outbox.Remove(entries[1]);
  EXPECT_FALSE(outbox.Holds("a.rec"));
  EXPECT_FALSE(outbox.Read(entries[1], recording, error));
  EXPECT_NE(error.find("000000000000002-a.rec"), std::string::npos) << error;
}

// Without Retry-After the wait is 30 × 2^(failures − 1): 1 gives 30, 7 gives 1920, and 8 would
// give 3840, held at 3600. A longer Retry-After wins, even past the cap, as 90 over 30 and 7200
// over 3600 show; a shorter one, 5 against 120, does not.
TEST(Outbox, BacksOffFromThirtySecondsToAnHourAndHonoursRetryAfter) {
  const struct {
    int failures, retry_after, seconds;
  } cases[] = {{1, 0, 30},     {2, 0, 60},  {3, 0, 120}, {7, 0, 1920},   {8, 0, 3600},
               {100, 0, 3600}, {1, 90, 90}, {3, 5, 120}, {8, 7200, 7200}};
  for (const auto& c : cases) {
    EXPECT_EQ(BackOffSeconds(c.failures, c.retry_after), c.seconds)
        << c.failures << " failures, Retry-After " << c.retry_after;
  }
}

// A board that answers each POST with the next of `answers` and remembers
// the recordings it was sent.
struct FakeBoard {
  std::vector<HttpAnswer> answers;
  std::vector<std::string> sent;

  // The lambda holds this, so the FakeBoard must outlive the Fetcher; once answers run out, each
  // POST gets a status-0 answer with the error "no more answers".
  Fetcher fetch() {
    return [this](const std::string& method, const std::string& url, const std::string&,
                  const std::string& body, int) {
      EXPECT_EQ(method, "POST");
      EXPECT_EQ(url, "http://board.test/api/runs");
      sent.push_back(body);
      if (answers.empty()) return HttpAnswer{0, "", "", "no more answers"};
      HttpAnswer answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
  }
};

// a.rec is stored and b.rec refused, so both leave and count as sent; c.rec meets 429, which ends
// the pass, so d.rec is never posted.
TEST(SendOutbox, SendsOldestFirstAndStopsWhereTheBoardCannotTakeMore) {
  ScratchFolder folder;
  FakeBoard fake;
  fake.answers = {
      {202, "{\"id\": \"id1\", \"status\": \"pending\"}", "", ""},
      {403, "{\"error\": \"the name Ann is held by another key\"}", "", ""},
      {429, "{\"error\": \"slow down\"}", "40", ""},
  };
  Board board{"http://board.test", folder.path(), fake.fetch()};
  const Outbox outbox(board.OutboxPath());
  std::filesystem::create_directories(board.OutboxPath());
  WriteWhole(board.OutboxPath() + "/000000000000003-c.rec", "C");
  WriteWhole(board.OutboxPath() + "/000000000000001-a.rec", "A");
  WriteWhole(board.OutboxPath() + "/000000000000002-b.rec", "B");
  WriteWhole(board.OutboxPath() + "/000000000000004-d.rec", "D");
  std::vector<std::string> said;
  const OutboxPass pass = SendOutbox(
      board, {"Ann", std::string(64, 'a')}, [&](const std::string& line) { said.push_back(line); },
      [] { return true; });
  EXPECT_EQ(pass.sent, 2);
  EXPECT_TRUE(pass.waiting);
  EXPECT_EQ(pass.retry_after, 40);
  EXPECT_EQ(pass.line, "slow down");
  ASSERT_EQ(fake.sent.size(), 3u);
  EXPECT_NE(fake.sent[0].find("\"recording\": \"A\""), std::string::npos) << fake.sent[0];
  EXPECT_NE(fake.sent[1].find("\"recording\": \"B\""), std::string::npos);
  EXPECT_NE(fake.sent[2].find("\"recording\": \"C\""), std::string::npos);
  EXPECT_NE(fake.sent[0].find("\"player\": \"Ann\""), std::string::npos);
  // The run stored and the run refused leave; the one that met 429 and the
  // one after it wait.
  const std::vector<OutboxEntry> left = outbox.Entries();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].run, "c.rec");
  EXPECT_EQ(left[1].run, "d.rec");
  ASSERT_EQ(said.size(), 2u);
  // Only the stored and the refused run are reported; the 429 comes back in pass.line instead.
  EXPECT_EQ(said[1], "b.rec from the outbox: refused: the name Ann is held by another key");
  // What became of each is kept for --scores.
  std::vector<std::string> notes;
  const std::vector<RunState> states = ReadStates(board.StatesPath(), notes);
  EXPECT_TRUE(notes.empty());
  // The second argument tells StateText whether the outbox still holds the run; a run with no
  // state at all, like e.rec, reads "not sent".
  EXPECT_EQ(StateText(FindState(states, "a.rec"), false), "pending");
  EXPECT_EQ(StateText(FindState(states, "b.rec"), false),
            "rejected: the name Ann is held by another key");
  EXPECT_EQ(StateText(FindState(states, "c.rec"), outbox.Holds("c.rec")), "waiting to be sent");
  EXPECT_EQ(StateText(FindState(states, "e.rec"), false), "not sent");
}

// SubmitRun returns 1 when no name is given or kept, 3 when the run is left waiting, and 0 once
// the board has it.
TEST(SubmitRun, WaitsInTheOutboxBehindOlderRunsWhenTheBoardIsAway) {
  ScratchFolder folder;
  FakeBoard fake;  // no answer at all
  Board board{"http://board.test", folder.path(), fake.fetch()};
  std::vector<std::string> said, warned;
  const auto say = [&](const std::string& line) { said.push_back(line); };
  const auto warn = [&](const std::string& line) { warned.push_back(line); };
  EXPECT_EQ(SubmitRun(board, "", "a.rec", "A", say, warn), 1);
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("--name"), std::string::npos);
  EXPECT_TRUE(fake.sent.empty());

  EXPECT_EQ(SubmitRun(board, "Ann", "a.rec", "A", say, warn), 3);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("no more answers"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("waits in the outbox"), std::string::npos) << said[0];
  // A second run waits behind it without being tried: the first found no board.
  EXPECT_EQ(SubmitRun(board, "", "b.rec", "B", say, warn), 3);
  // The second call's one POST is the older a.rec again; it gets no answer, so b.rec is never
  // posted.
  EXPECT_EQ(fake.sent.size(), 2u);
  // The board back: both go, oldest first, and the second is answered.
  fake.answers = {
      {202, "{\"id\": \"1\", \"status\": \"pending\"}", "", ""},
      {202, "{\"id\": \"2\", \"status\": \"pending\"}", "", ""},
      {200, "{\"id\": \"2\", \"status\": \"verified\", \"score\": 50, \"rank\": 1}", "", ""}};
  EXPECT_EQ(SubmitRun(board, "", "b.rec", "B", say, warn), 0);
  ASSERT_EQ(fake.sent.size(), 5u);
  EXPECT_NE(fake.sent[2].find("\"recording\": \"A\""), std::string::npos);
  EXPECT_NE(fake.sent[3].find("\"recording\": \"B\""), std::string::npos);
  // The fifth POST, for b.rec, gets the 200 answer, and that answer is what is reported.
  EXPECT_EQ(said.back(), "the world board has b.rec already: verified, score 50, world rank 1");
  EXPECT_TRUE(Outbox(board.OutboxPath()).Entries().empty());
}

// Each state is written as a tab-separated line of run, id, status, rank and reason; on display a
// tab or newline in the reason shows as a space, and "refused" shows as rejected.
TEST(RunStates, ReadBackAsWrittenAndBadLinesAreLeftOut) {
  const std::vector<RunState> states = {
      {"a.rec", "id1", "verified", 3, ""},
      {"b.rec", "id2", "rejected", 0, "does not verify:\tgame 2\nscore"},
      {"c.rec", "", "refused", 0, "a bad name"},
  };
  std::vector<std::string> notes;
  const std::vector<RunState> back = ReadStatesText(StatesText(states), "runs.txt", notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(StateText(&back[0], false), "verified #3");
  EXPECT_EQ(StateText(&back[1], false), "rejected: does not verify: game 2 score");
  EXPECT_EQ(StateText(&back[2], false), "rejected: a bad name");
  // Five lines are left out with a note naming file and line, and of the two a.rec lines the later
  // one wins, so one state remains.
  const std::vector<RunState> read = ReadStatesText(
      "a.rec\tid1\tpending\t0\t\n"
      "b.rec\tid2\tlost\t0\t\n"       // unknown status
      "c.rec\tid3\tverified\t-1\t\n"  // a rank below 0
      "d.rec\tid4\tverified\n"        // too few fields
      "e.rec\t\tpending\t0\t\n"       // no id for a run sent
      "\tid5\tpending\t0\t\n"         // no run
      "a.rec\tid1\tverified\t2\t\n",  // a later line wins
      "runs.txt", notes);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(StateText(&read[0], false), "verified #2");
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_EQ(notes[0], "runs.txt:2: not a run's state, left out");
}

}  // namespace
}  // namespace sixshot::board_client

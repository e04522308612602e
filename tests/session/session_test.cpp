#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/main_routine.h"
#include "replay/end_lines.h"
#include "replay/recording_file.h"
#include "replay/script_file.h"
#include "replay/verify.h"
#include "sim/options.h"
#include "sim/replay.h"
#include "tests/replay/temp_dir.h"
#include "tests/replay/timelines.h"
#include "tests/session/simulated_trace.h"
#include "tests/support/recording_platform.h"

namespace sixshot::session {
using namespace sixshot::replay;
namespace {

using testkit::RecordingPlatform;

// A person at the keyboard of the recording platform: answers the display
// prompt with N, then between frames starts games with Enter, steers and fires
// with holds, taps keys within a frame, lets fire go and presses it again
// between two frames, and presses Escape after `frames` frames.
class Player {
 public:
  Player(RecordingPlatform& p, uint64_t seed, int frames) : p_(p), random_(seed), frames_(frames) {
    p_.on_call = [this](const testkit::Call& call) {
      if (call.op == "OpenDisplay") p_.Press(keys::kN);
      if (call.op == "PresentFrame") BetweenFrames();
    };
  }
  ~Player() { p_.on_call = nullptr; }

 private:
  void BetweenFrames() {
    const int next = p_.presents();  // the first present shows the prompt
    // Keys pressed while the prompt waits count for no frame in a session.
    if (next == 1) return;
    if (next == frames_) p_.Press(keys::kEscape);
    if (next % 150 == 1) p_.Press(keys::kEnter);
    static constexpr int kSteering[] = {keys::kLeft, keys::kRight, keys::kUp, keys::kDown,
                                        keys::kSpace};
    if (random_.Below(8) == 0) {
      const int key = kSteering[random_.Below(5)];
      if (p_.held(key)) {
        p_.Release(key);
      } else {
        p_.Hold(key);
      }
    }
    switch (random_.Below(20)) {
      case 0:  // a tap shorter than a frame
        p_.Press(random_.Below(2) == 0 ? keys::kSpace : keys::kEnter);
        break;
      case 1:  // let go and pressed again before the next frame
        if (p_.held(keys::kSpace)) {
          p_.Release(keys::kSpace);
          p_.Hold(keys::kSpace);
        }
        break;
      case 2:  // a key the game never asks about
        p_.Press('A');
        break;
      default:
        break;
    }
  }

  RecordingPlatform& p_;
  TestRandom random_;
  int frames_;
};

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Session, RecordingReplaysToTheLiveTraceInTheSimulatorAndInPlayback) {
  constexpr int kFrames = 2500;
  TempDir dir;
  SessionOptions live;
  live.record_path = dir / "game.script";
  live.trace_path = dir / "live.trace";
  RecordingPlatform p;
  {
    Player player(p, 11, kFrames);
    ASSERT_EQ(RunSession(p, live), 0);
  }
  EXPECT_TRUE(p.ended());
  const std::string live_trace = ReadFile(live.trace_path);
  ASSERT_EQ(Lines(live_trace), static_cast<std::size_t>(kFrames));
  EXPECT_FALSE(std::filesystem::exists(RecordingFile::TemporaryPath(live.record_path)));
  const std::string recording = ReadFile(live.record_path);
  EXPECT_NE(recording.find(" / "), std::string::npos) << "no tap or second press was recorded";
  EXPECT_NE(live_trace.find("\n1500 1 "), std::string::npos) << "no game was playing";

  EXPECT_EQ(SimulatedTrace(live.record_path), live_trace);
  // It ends with what the session reached, and the replay reaches it.
  const Verification verified = VerifyRecordingFile(live.record_path);
  EXPECT_EQ(verified.verdict, Verification::kVerified) << verified.message;
  EXPECT_NE(verified.message.find("verified: 2500 frames, "), std::string::npos)
      << verified.message;

  // Played back, with the real keyboard busy with keys that must not count.
  SessionOptions playback;
  playback.replay_path = live.record_path;
  playback.trace_path = dir / "playback.trace";
  RecordingPlatform q;
  {
    Player other(q, 12, kFrames + 100);
    ASSERT_EQ(RunSession(q, playback), 0);
  }
  EXPECT_TRUE(q.ended());
  EXPECT_EQ(ReadFile(playback.trace_path), live_trace);
}

TEST(Session, KeepsARecordingForTheTableOrGoesOnWithoutIt) {
  const struct {
    const char* what;
    bool asked;  // --record as well
    const char* table;
    const char* taken = nullptr;  // a name another program holds first
  } cases[] = {
      {"kept alone", false, "kept.rec"},
      {"kept beside the one asked for", true, "kept.rec"},
      {"no folder to keep it in", true, "none/kept.rec"},
      // Two programs begun in the same second: the one that creates the name
      // first keeps it, the other takes the next.
      {"its name taken by another program first", false, "kept.rec", "kept.rec"},
      {"its next name taken as well", false, "kept.rec", "kept-2.rec"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    SessionOptions o;
    if (c.asked) o.record_path = dir / "asked.rec";
    o.table_path = dir / c.table;
    int tried = 1;
    o.next_table_path = [&] { return dir / ("kept-" + std::to_string(++tried) + ".rec"); };
    o.trace_path = dir / "live.trace";
    RecordingFile other;
    std::string other_message;
    if (c.taken != nullptr) {
      ASSERT_EQ(other.OpenNew(dir / c.taken, other_message), RecordingFile::Opening::kOpened);
      if (std::string(c.taken) == "kept-2.rec") {
        WriteFile(dir / "kept.rec", "a finished run of another program\n");
      }
    }
    std::string table;
    int finished = 0;
    o.after_finish = [&] {
      ++finished;
      EXPECT_FALSE(std::filesystem::exists(table + ".part")) << "called too early";
    };
    RecordingPlatform p;
    testing::internal::CaptureStderr();
    {
      Player player(p, 3, 900);
      Session session(p);
      std::string message;
      ASSERT_TRUE(session.Open(o, message)) << message;
      table = session.table_path();
      while (session.Step()) {
      }
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(finished, 1);
    if (c.taken != nullptr) {
      EXPECT_EQ(table,
                std::string(c.taken) == "kept.rec" ? dir / "kept-2.rec" : dir / "kept-3.rec");
      // The other program's recording goes on as it was.
      std::string finish_message;
      EXPECT_TRUE(other.Finish(finish_message, "#end\n")) << finish_message;
      EXPECT_EQ(ReadFile(dir / c.taken),
                "# sixshot recording: COUNT KEYS [/ PRESSES] per line\n#end\n");
      if (std::string(c.taken) == "kept-2.rec") {
        EXPECT_EQ(ReadFile(dir / "kept.rec"), "a finished run of another program\n");
      }
    }
    const std::string kept = std::filesystem::exists(table) ? table : o.record_path;
    EXPECT_EQ(SimulatedTrace(kept), ReadFile(o.trace_path));
    EXPECT_EQ(VerifyRecordingFile(kept).verdict, Verification::kVerified);
    if (c.asked && kept == table) {
      EXPECT_EQ(ReadFile(table), ReadFile(o.record_path));
    }
    if (kept == table) {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_EQ(errors, "sixshot: " + o.table_path +
                            ".part: cannot create: No such file or directory (this session is not "
                            "kept)\n");
    }
  }
}

TEST(Session, EscapeAtTheRealKeyboardEndsAPlayback) {
  TempDir dir;
  const std::string recording = dir / "idle.script";
  WriteFile(recording, "1 E\n1000 F\n");
  SessionOptions o;
  o.replay_path = recording;
  o.trace_path = dir / "playback.trace";
  RecordingPlatform p;
  p.on_call = [&](const testkit::Call& call) {
    if (call.op == "OpenDisplay") p.Press(keys::kN);
    if (call.op == "PresentFrame" && p.presents() == 101) p.Press(keys::kEscape);
  };
  ASSERT_EQ(RunSession(p, o), 0);
  p.on_call = nullptr;
  EXPECT_TRUE(p.ended());
  const std::string trace = ReadFile(o.trace_path);
  const std::string simulated = SimulatedTrace(recording);
  ASSERT_EQ(Lines(trace), 101u);  // the frame after the press
  EXPECT_EQ(trace, simulated.substr(0, trace.size()));
}

TEST(Session, WithoutRecordingOrPlaybackTheGameRunsAsItDoesDirectly) {
  // The same person at the keyboard, the game run directly and in a session
  // (with and without a trace): the platform is drawn on, sounded and shown
  // the same. Only the key questions differ: a session asks for every key
  // before each frame, the snapshot the frame reads, so Escape pressed while
  // a frame is shown is read by the next frame.
  auto ops = [](const RecordingPlatform& p) {
    std::vector<std::string> out;
    for (const testkit::Call& c : p.calls()) {
      if (c.op == "KeyHeld" || c.op == "KeyHitCount") continue;
      std::ostringstream line;
      line << c.op << ' ' << c.text;
      for (float r : c.reals) line << ' ' << r;
      for (int i : c.ints) line << ' ' << i;
      line << " = " << c.result;
      out.push_back(line.str());
    }
    return out;
  };
  RecordingPlatform direct;
  {
    Player player(direct, 5, 700);
    RunGame(direct);
  }
  ASSERT_EQ(direct.presents(), 700);  // Escape counts on the frame whose present it came in
  TempDir dir;
  SessionOptions traced;
  traced.trace_path = dir / "game.trace";
  for (const SessionOptions& options : {SessionOptions{}, traced}) {
    RecordingPlatform session;
    {
      Player player(session, 5, 700);
      ASSERT_EQ(RunSession(session, options), 0);
    }
    // The session runs one frame more than the game run directly, then ends.
    std::vector<std::string> want = ops(direct);
    ASSERT_EQ(want.back(), "EndProgram  = 0");
    want.pop_back();
    std::vector<std::string> got = ops(session);
    ASSERT_GT(got.size(), want.size());
    EXPECT_EQ(got.back(), "EndProgram  = 0");
    got.resize(want.size());
    EXPECT_EQ(got, want) << options.trace_path;
    EXPECT_EQ(session.presents(), 701);
  }
  EXPECT_EQ(Lines(ReadFile(traced.trace_path)), 700u);
}

// The web page steps the session from the start and opens it only once the
// prompt is answered: the prompt runs unopened, the assets wait for Open.
TEST(Session, ThePromptRunsBeforeOpenAndTheAssetsWaitForIt) {
  TempDir dir;
  RecordingPlatform p;
  p.on_call = [&](const testkit::Call& call) {
    if (call.op == "OpenDisplay") p.Press(keys::kN);
  };
  Session session(p);
  ASSERT_TRUE(session.Step());
  EXPECT_EQ(p.presents(), 1);
  ASSERT_EQ(session.next(), MainRoutine::Next::kAnswer);
  ASSERT_TRUE(session.Step());
  ASSERT_EQ(session.next(), MainRoutine::Next::kAssets);

  const std::size_t calls = p.calls().size();
  EXPECT_FALSE(session.Step());
  EXPECT_EQ(p.calls().size(), calls) << "the assets loaded before the session was open";
  EXPECT_EQ(session.next(), MainRoutine::Next::kAssets);

  SessionOptions options;
  options.trace_path = dir / "game.trace";
  std::string message;
  ASSERT_TRUE(session.Open(options, message)) << message;
  ASSERT_TRUE(session.Step());
  EXPECT_EQ(p.Count("LoadSoundFile"), 4);
  p.Press(keys::kEscape);
  EXPECT_FALSE(session.Step());
  p.on_call = nullptr;
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(session.next(), MainRoutine::Next::kEnded);
  EXPECT_EQ(Lines(ReadFile(options.trace_path)), 1u);
}

// A page shows the session being played in its table: what it has reached at
// any frame, which at the end is what its recording's end lines state.
TEST(Session, WhatItHasReachedSoFarIsWhatItsEndLinesWillState) {
  constexpr uint64_t kFrames = 1400;
  TempDir dir;
  SessionOptions options;
  options.record_path = dir / "game.rec";
  RecordingPlatform p;
  Player player(p, 13, static_cast<int>(kFrames));
  Session session(p);
  std::string message;
  ASSERT_TRUE(session.Step());  // the prompt
  ASSERT_TRUE(session.Open(options, message)) << message;
  EXPECT_EQ(session.ResultSoFar().frames, 0u);
  std::vector<SessionResult> so_far;
  for (uint64_t frames = 0; session.Step();) {
    // Steps that run no frame (the assets) aside.
    if (session.frames() == frames) continue;
    frames = session.frames();
    if (frames % 200 == 0) so_far.push_back(session.ResultSoFar());
  }
  const EndLinesRead end = ReadEndLines(ReadFile(options.record_path));
  ASSERT_EQ(end.kind, EndLinesRead::kFound) << end.what;
  EXPECT_EQ(session.ResultSoFar(), end.result);
  ASSERT_EQ(so_far.size(), kFrames / 200 - 1);
  ASSERT_GE(end.result.games.size(), 2u);
  for (const SessionResult& then : so_far) {
    SCOPED_TRACE(then.frames);
    EXPECT_EQ(then.frames % 200, 0u);
    ASSERT_LE(then.games.size(), end.result.games.size());
    for (std::size_t i = 0; i < then.games.size(); ++i) {
      const GameResult& game = then.games[i];
      // A game still running then counts as it stood then.
      if (game.last == then.frames) {
        EXPECT_EQ(game.first, end.result.games[i].first);
      } else {
        EXPECT_EQ(game, end.result.games[i]);
      }
    }
  }
}

TEST(Session, RefusesBadInputBeforeOpeningAnything) {
  TempDir dir;
  TempDir inputs;
  WriteFile(inputs / "bad.script", "1 E\n2 F / Q\n");
  WriteFile(inputs / "empty.script", "");
  WriteFile(inputs / "comments.script", "# sixshot recording: COUNT KEYS [/ PRESSES] per line\n");
  std::filesystem::create_directory(inputs / "a-folder");
  struct Case {
    const char* name;
    SessionOptions options;
    std::string message;
  };
  SessionOptions bad_script;
  bad_script.replay_path = inputs / "bad.script";
  SessionOptions missing_script;
  missing_script.replay_path = dir / "none.script";
  SessionOptions empty_script;
  empty_script.replay_path = inputs / "empty.script";
  SessionOptions no_frames;
  no_frames.replay_path = inputs / "comments.script";
  no_frames.trace_path = dir / "game.trace";
  SessionOptions folder_record;
  folder_record.record_path = inputs / "a-folder";
  SessionOptions bad_record;
  bad_record.record_path = dir / "no-folder/game.script";
  SessionOptions bad_trace;
  bad_trace.record_path = dir / "game.script";
  bad_trace.trace_path = dir / "no-folder/game.trace";
  const Case cases[] = {
      {"bad recording", bad_script,
       "sixshot: " + inputs / "bad.script" +
           ":2: unknown key 'Q' in the presses (keys are L R U D F E X or -)\n"},
      {"missing recording", missing_script,
       "sixshot: " + dir / "none.script" + ": cannot read: No such file or directory\n"},
      {"empty recording", empty_script,
       "sixshot: " + inputs / "empty.script" + ": no frames to play\n"},
      {"recording of no frames", no_frames,
       "sixshot: " + inputs / "comments.script" + ": no frames to play\n"},
      {"recording into a folder", folder_record,
       "sixshot: " + inputs / "a-folder" + ": cannot create: it is a folder\n"},
      {"recording cannot be created", bad_record,
       "sixshot: " + dir / "no-folder/game.script.part" +
           ": cannot create: No such file or directory\n"},
      {"trace cannot be created", bad_trace,
       "sixshot: " + dir / "no-folder/game.trace" + ": cannot create: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    RecordingPlatform p;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunSession(p, c.options), 2) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.name;
    EXPECT_TRUE(p.calls().empty()) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "")) << c.name << ": a file was left behind";
  }
  EXPECT_FALSE(std::filesystem::exists(inputs / "a-folder.part"));
}

// A recording or a trace asked for that cannot be finished after a whole game
// fails the session: its line, and a status that is never 0. The table's copy
// only warns (above).
TEST(Session, AFileAskedForThatCannotBeFinishedEndsWithStatus2) {
  struct Case {
    const char* name;
    bool record;            // record (else trace) into the file
    std::string path;       // empty: a file in the test's folder
    bool folder_meanwhile;  // a folder of that name made during the game
    std::string fault;      // what the line says after the file's name
  };
  const Case cases[] = {
      {"a folder took the recording's name", true, "", true,
       ".part: cannot rename to PATH: Is a directory"},
      {"the trace on a full disk", false, "/dev/full", false,
       ": cannot write: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = c.path.empty() ? dir / "asked" : c.path;
    SessionOptions o;
    (c.record ? o.record_path : o.trace_path) = path;
    o.table_path = dir / "kept.rec";
    std::vector<std::string> order;
    o.on_unfinished = [&](int status) { order.push_back("unfinished " + std::to_string(status)); };
    o.after_finish = [&] { order.push_back("after"); };
    RecordingPlatform p;
    testing::internal::CaptureStderr();
    int status = -1;
    {
      Player player(p, 5, 300);
      auto answer = p.on_call;
      p.on_call = [&](const testkit::Call& call) {
        answer(call);
        if (c.folder_meanwhile && call.op == "PresentFrame" && p.presents() == 100) {
          std::filesystem::create_directory(path);
        }
      };
      status = RunSession(p, o);
    }
    std::string line = "sixshot: " + path + c.fault + "\n";
    const std::size_t at = line.find("PATH");
    if (at != std::string::npos) line.replace(at, 4, path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(p.ended());
    EXPECT_EQ(order, (std::vector<std::string>{"unfinished 2", "after"}));
    EXPECT_EQ(VerifyRecordingFile(o.table_path).verdict, Verification::kVerified);
  }
}

}  // namespace
}  // namespace sixshot::session

// The table of best runs opened from the title of a game played, on the
// recording platform: a kept run chosen there is watched in the same window
// to the very trace its own game made, at the viewer's pace, and Escape or the
// pad's east button bring the table back; the game played runs no frame
// meanwhile, so its recording still replays to its trace.
#include "session/runs_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "session/player_side.h"
#include "session/session.h"
#include "tests/replay/temp_dir.h"
#include "tests/session/fake_program.h"
#include "tests/session/simulated_trace.h"
#include "tests/support/recording_platform.h"

namespace sixshot::session {
namespace {

using replay::ReadFile;
using replay::TempDir;
using testkit::RecordingPlatform;

constexpr char kKeptName[] = "20250114-153012.rec";

// A session with the player's side, recorded and traced, its prompt
// answered with N.
class Rig {
 public:
  explicit Rig(const SessionOptions& chosen) : options(chosen) {
    p.on_call = [this](const testkit::Call& call) {
      if (call.op == "OpenDisplay") p.Press(keys::kN);
    };
    PlayerSideOptions side;
    side.where = "test.conf";
    session.SetPlayerSide(program, std::move(side));
    std::string message;
    EXPECT_TRUE(session.Open(options, message)) << message;
  }
  ~Rig() { p.on_call = nullptr; }

  void RunTo(uint64_t frames) {
    while (session.frames() < frames) ASSERT_TRUE(session.Step());
  }
  // Steps that run no frame of the game played.
  void StepsStill(int steps) {
    const uint64_t frames = session.frames();
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(session.Step());
    ASSERT_EQ(session.frames(), frames) << "a frame of the game played ran";
  }
  void Quit() {
    p.Press(keys::kEscape);
    while (session.Step()) {
    }
  }
  const RunsView& runs() { return session.player_side()->runs(); }
  bool TableUp() { return session.player_side()->runs_open(); }
  // The line over a run watched that begins so ("paused 2x  frame "), or "".
  std::string Pace(const std::string& start) {
    for (const OverlayItem& item : program.overlay) {
      if (item.text.rfind(start, 0) == 0) return item.text;
    }
    return "";
  }

  RecordingPlatform p;
  FakeProgram program;
  Session session{p};
  SessionOptions options;
};

// A game played and kept in `folder`: started, steered and fired, quit mid-game.
std::string KeepARun(const TempDir& dir, const std::string& folder) {
  std::filesystem::create_directories(folder);
  SessionOptions options;
  options.record_path = folder + "/" + kKeptName;
  options.trace_path = dir / "kept.trace";
  Rig rig(options);
  rig.RunTo(10);
  rig.p.Press(keys::kEnter);
  rig.p.Hold(keys::kRight);
  rig.p.Hold(keys::kSpace);
  rig.RunTo(200);
  rig.Quit();
  return options.record_path;
}

SessionOptions Played(const TempDir& dir, const std::string& folder) {
  SessionOptions options;
  options.record_path = dir / "live.rec";
  options.trace_path = dir / "live.trace";
  options.runs_folder = folder;
  options.watch_trace_path = dir / "watch.trace";
  return options;
}

TEST(RunsView, TheBestWatchedFromTheTitleReachesItsOwnTraceAndTheGameRunsNoFrame) {
  TempDir dir;
  const std::string folder = dir / "runs";
  const std::string kept = KeepARun(dir, folder);
  ASSERT_NE(ReadFile(dir / "kept.trace"), "");

  Rig rig(Played(dir, folder));
  rig.RunTo(30);
  EXPECT_TRUE(rig.program.Shows("R (pad: west button): BEST RUNS"));
  rig.p.Press(program_keys::kRuns);
  rig.StepsStill(2);
  ASSERT_TRUE(rig.TableUp());
  EXPECT_TRUE(rig.program.Shows("BEST RUNS"));
  ASSERT_EQ(rig.runs().screen().rows().size(), 1u);
  EXPECT_EQ(rig.runs().screen().rows()[0].rank, "1");

  // Return watches the best, to its end, then the table is back.
  rig.p.Press(keys::kEnter);
  rig.StepsStill(1);
  ASSERT_TRUE(rig.runs().watching());
  EXPECT_NE(rig.Pace("1x  frame "), "");
  for (int i = 0; i < 400 && rig.runs().watching(); ++i) rig.StepsStill(1);
  EXPECT_FALSE(rig.runs().watching());
  EXPECT_TRUE(rig.TableUp());
  EXPECT_TRUE(rig.program.Shows("BEST RUNS"));
  EXPECT_EQ(ReadFile(dir / "watch.trace"), ReadFile(dir / "kept.trace"));
  EXPECT_EQ(SimulatedTrace(kept), ReadFile(dir / "kept.trace"));

  // Escape closes the table: the title goes on, the program does not end.
  rig.p.Press(keys::kEscape);
  ASSERT_TRUE(rig.session.Step());
  EXPECT_FALSE(rig.TableUp());
  rig.RunTo(60);
  EXPECT_FALSE(rig.p.ended());
  EXPECT_EQ(rig.session.game().Playing, 0) << "a key of the table reached the game";
  rig.Quit();
  EXPECT_EQ(rig.session.frames(), 61u);
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

TEST(RunsView, AWatchedRunAnswersThePadAndEscapeOrEastBringTheTableBack) {
  TempDir dir;
  const std::string folder = dir / "runs";
  KeepARun(dir, folder);
  Rig rig(Played(dir, folder));
  rig.RunTo(5);
  // A tap on the title's line opens the table too.
  rig.program.taps = {{300.0f, 460.0f}};
  rig.StepsStill(1);
  ASSERT_TRUE(rig.TableUp());

  // The pad: south watches; Start pauses; a shoulder doubles the pace it goes
  // on at; the d-pad's right steps one frame.
  rig.p.Press(keys::kY);
  rig.StepsStill(3);
  ASSERT_TRUE(rig.runs().watching());
  rig.p.Press(program_keys::kPause);
  rig.StepsStill(1);
  const std::string paused = rig.Pace("paused 1x  frame ");
  ASSERT_NE(paused, "");
  EXPECT_TRUE(rig.program.Shows("Escape, east button: back to the table"));
  rig.p.Press(program_keys::kFaster);
  rig.p.Press(keys::kRight);
  rig.StepsStill(1);
  const std::string stepped = rig.Pace("paused 2x  frame ");
  ASSERT_NE(stepped, "");
  EXPECT_EQ(std::stoi(stepped.substr(17)), std::stoi(paused.substr(17)) + 1) << stepped;
  rig.p.Press(program_keys::kPause);
  rig.StepsStill(1);
  EXPECT_NE(rig.Pace("2x  frame "), "");

  // The east button: back to the table.
  rig.p.Press(keys::kN);
  rig.StepsStill(1);
  EXPECT_FALSE(rig.runs().watching());
  EXPECT_TRUE(rig.TableUp());

  // Watched again and left with Escape: the table, not the end.
  rig.p.Press(keys::kSpace);
  rig.StepsStill(3);
  ASSERT_TRUE(rig.runs().watching());
  rig.p.Press(keys::kEscape);
  rig.StepsStill(2);
  EXPECT_FALSE(rig.runs().watching());
  EXPECT_TRUE(rig.TableUp());
  EXPECT_FALSE(rig.p.ended());

  // The east button leaves the table too.
  rig.p.Press(keys::kN);
  ASSERT_TRUE(rig.session.Step());
  EXPECT_FALSE(rig.TableUp());
  rig.Quit();
  EXPECT_EQ(rig.session.frames(), 7u);
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

TEST(RunsView, NoTableInAGameOrWithoutAFolder) {
  TempDir dir;
  const std::string folder = dir / "runs";
  KeepARun(dir, folder);
  {
    Rig rig(Played(dir, ""));
    rig.RunTo(5);
    EXPECT_FALSE(rig.program.Shows("R (pad: west button): BEST RUNS"));
    rig.p.Press(program_keys::kRuns);
    rig.RunTo(10);
    EXPECT_FALSE(rig.TableUp());
    rig.Quit();
  }
  Rig rig(Played(dir, folder));
  rig.RunTo(5);
  rig.p.Press(keys::kEnter);
  rig.RunTo(20);
  ASSERT_EQ(rig.session.game().Playing, 1);
  rig.p.Press(program_keys::kRuns);
  rig.RunTo(40);
  EXPECT_FALSE(rig.TableUp()) << "opened in a game";
  rig.Quit();
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

}  // namespace
}  // namespace sixshot::session

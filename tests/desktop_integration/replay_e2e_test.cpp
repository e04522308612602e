// Recording and playing back in the real program under a private Xvfb, driven
// by xdotool with taps shorter than a frame and keys held over many frames:
// the live game's trace, the simulator's trace of its recording and the
// program's own playback trace are the same bytes; a recording left by a
// program killed mid-game replays to the live trace up to where it stops; and
// a bad recording is refused with its file, line and fault; fire on another
// key and a game paused twice record and replay the same; the options screen
// keeps its changes and runs no frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_under_x_test.h"
#include "tests/support/screen_text.h"
#include "tests/support/text_lines.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartMs = 15000;   // generous: sanitizer builds start slowly
constexpr int kFlushFrames = 60;  // a recording is brought up to date once a second
constexpr const char* kTraceFields[] = {"frame",   "playing", "score",    "lives",  "ticks",
                                        "shield",  "fire",    "px",       "py",     "scroll",
                                        "rng",     "nshots",  "nenemies", "hshots", "henemies",
                                        "explode", "shoot",   "collect",  "images", "texts"};

// Where two traces first part, by frame and field; empty when the first
// `lines` lines of both are the same.
std::string FirstDifference(const std::vector<std::string>& live,
                            const std::vector<std::string>& other, size_t lines) {
  for (size_t i = 0; i < lines; ++i) {
    if (i >= live.size() || i >= other.size()) {
      return "one trace ends at frame " + std::to_string(i) + " (live " +
             std::to_string(live.size()) + " lines, other " + std::to_string(other.size()) + ")";
    }
    if (live[i] == other[i]) continue;
    const std::vector<std::string> a = Fields(live[i]), b = Fields(other[i]);
    std::string where = "frame " + std::to_string(i + 1) + ":";
    for (size_t f = 0; f < std::max(a.size(), b.size()); ++f) {
      const std::string x = f < a.size() ? a[f] : "(none)", y = f < b.size() ? b[f] : "(none)";
      if (x == y) continue;
      const std::string name = f < std::size(kTraceFields) ? kTraceFields[f] : "field";
      where += " " + name + " live " + x + " other " + y + ";";
    }
    return where + "\n live:  " + live[i] + "\n other: " + other[i];
  }
  return "";
}

// Frames a recording covers: the sum of its lines' counts.
long RecordedFrames(const std::string& recording) {
  long frames = 0;
  for (const std::string& line : CompleteLines(recording)) {
    const std::vector<std::string> fields = Fields(line);
    if (!fields.empty() && fields[0][0] != '#') frames += std::stol(fields[0]);
  }
  return frames;
}

class ReplayEndToEnd : public ProgramUnderXTest {
 protected:
  ReplayEndToEnd() : ProgramUnderXTest("sixshot_replay") {}

  // Starts the program with these options (and variables), waits for its
  // prompt and answers N (a window).
  void Launch(const std::vector<std::string>& options, std::vector<std::string> env = {}) {
    std::vector<std::string> argv = {SIXSHOT_PROGRAM};
    argv.insert(argv.end(), options.begin(), options.end());
    env.push_back("DISPLAY=" + server_.display_name());
    ASSERT_TRUE(game_.Start(argv, env, File("out.txt"), File("err.txt")));
    window_ = x_.FindWindow("Sixshot", kStartMs);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << ReadFile(File("err.txt"));
    ASSERT_EQ(Xdotool(server_.display_name(), {"windowfocus", std::to_string(window_)}), 0);
    ASSERT_TRUE(WaitUntil(10000, [&] {
      return ReadText(x_.Capture(window_), 9, 9, 1, 14) == "FULLSCREEN Y/N";
    })) << "no prompt";
    Send({"key", "n"});
  }

  // Waits until a second of frames has run, so that keys count from now on.
  void WaitForFrames(const fs::path& trace) {
    ASSERT_TRUE(WaitUntil(kStartMs, [&] { return fs::file_size(trace) > 0; }))
        << "no frames traced; stderr: " << ReadFile(File("err.txt"));
  }

  void Send(const std::vector<std::string>& args) {
    EXPECT_EQ(Xdotool(server_.display_name(), args), 0);
  }
  // Down and up again at once: a press shorter than a frame.
  void Tap(const std::string& key) { Send({"key", "--delay", "0", key}); }
  void Hold(std::initializer_list<std::string> keys, int ms) {
    std::vector<std::string> down = {"keydown", "--delay", "0"}, up = {"keyup", "--delay", "0"};
    down.insert(down.end(), keys);
    up.insert(up.end(), keys);
    Send(down);
    Pause(ms);
    Send(up);
  }
  static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  // One round of steering and firing, about three seconds: holds, taps
  // within a frame (alone, two at once, and while an arrow is held), fire let
  // go and pressed again soon after, and Enter (which starts the next game
  // once one is over).
  void PlayARound() {
    Hold({"space", "Left"}, 600);
    for (int i = 0; i < 4; ++i) {
      Tap("space");
      Pause(80);
    }
    Send({"keydown", "--delay", "0", "Right"});
    for (int i = 0; i < 3; ++i) {
      Pause(100);
      Tap("space");
    }
    Pause(100);
    Send({"keyup", "--delay", "0", "Right"});
    Hold({"Right", "Up"}, 400);
    Send({"key", "--delay", "0", "space", "space"});
    Send({"keydown", "--delay", "0", "space"});
    Pause(300);
    Send({"keyup", "space", "keydown", "space"});
    Pause(300);
    Send({"keyup", "--delay", "0", "space"});
    Hold({"Down"}, 300);
    Hold({"Right", "space"}, 500);
    Tap("Return");
    Pause(200);
  }

  // The simulator's trace of a recording; its exit status must be 0.
  std::string Simulate(const fs::path& recording) {
    ChildProcess sim;
    int status = -1;
    EXPECT_TRUE(sim.Start({SIXSHOT_SIM, "--script", recording.string(), "--trace"}, {},
                          File("sim.txt"), File("sim_err.txt")));
    EXPECT_TRUE(sim.WaitForExit(120000, status));
    EXPECT_EQ(status, 0) << ReadFile(File("sim_err.txt"));
    return ReadFile(File("sim.txt"));
  }

  unsigned long window_ = 0;
};

TEST_F(ReplayEndToEnd, ALiveGameItsSimulationAndItsPlaybackTraceTheSame) {
  const fs::path recording = File("game.rec"), live = File("live.txt"), back = File("back.txt");
  Launch({"--record", recording.string(), "--trace", live.string()});
  WaitForFrames(live);
  Tap("Return");
  Pause(300);
  for (int round = 0; round < 7; ++round) PlayARound();
  Tap("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));
  EXPECT_FALSE(fs::exists(recording.string() + ".part"));

  // The recording holds what was played: a game started and steered, fire
  // held over frames and tapped within one while steering, and the Escape
  // that ended it.
  const std::string script = ReadFile(recording);
  const std::vector<std::string> live_lines = CompleteLines(ReadFile(live));
  ASSERT_GE(live_lines.size(), 1000u) << "too few frames ran";
  EXPECT_EQ(RecordedFrames(script), long(live_lines.size()));
  bool held_fire = false, tapped_fire = false;
  for (const std::string& line : CompleteLines(script)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() >= 2 && f[0][0] != '#' && std::stol(f[0]) > 1 &&
        f[1].find('F') != std::string::npos) {
      held_fire = true;
    }
    if (f.size() == 4 && f[1] != "-" && f[1].find('F') == std::string::npos &&
        f[3].find('F') != std::string::npos) {
      tapped_fire = true;  // while another key was held
    }
  }
  std::set<std::string> places_in_play;  // the ship's x while a game runs
  for (const std::string& line : live_lines) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() > 7 && f[1] == "1") places_in_play.insert(f[7]);
  }
  EXPECT_TRUE(held_fire && tapped_fire) << script;
  EXPECT_GE(places_in_play.size(), 3u) << "no game started, or the ship never moved";
  // Escape ends the run on the frame that counts it (tapped, or seen held):
  // the last line of keys, before the end lines that state what was reached.
  std::vector<std::string> key_lines;
  for (const std::string& line : CompleteLines(script)) {
    if (!line.empty() && line[0] != '#') key_lines.push_back(line);
  }
  ASSERT_FALSE(key_lines.empty());
  EXPECT_NE(key_lines.back().find('X'), std::string::npos);
  EXPECT_EQ(CompleteLines(script).back().rfind("#end sixshot ", 0), 0u);

  const std::vector<std::string> simulated = CompleteLines(Simulate(recording));
  EXPECT_EQ(FirstDifference(live_lines, simulated, std::max(live_lines.size(), simulated.size())),
            "")
      << "the simulator";

  // Played back in the program, with N answered again and no other key.
  Launch({"--replay", recording.string(), "--trace", back.string()});
  ASSERT_TRUE(game_.WaitForExit(300000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));
  const std::vector<std::string> played = CompleteLines(ReadFile(back));
  EXPECT_EQ(FirstDifference(live_lines, played, std::max(live_lines.size(), played.size())), "")
      << "the playback";
  EXPECT_EQ(ReadFile(back), ReadFile(live));
}

TEST_F(ReplayEndToEnd, AProgramKilledWhileRecordingLeavesAScriptOfTheFramesSoFar) {
  const fs::path recording = File("killed.rec"), live = File("live.txt");
  const fs::path part = recording.string() + ".part";
  Launch({"--record", recording.string(), "--trace", live.string()});
  WaitForFrames(live);
  Tap("Return");
  PlayARound();
  // Until the recording holds five seconds, then killed mid-game.
  ASSERT_TRUE(WaitUntil(30000, [&] {
    Hold({"space", "Left"}, 100);
    return RecordedFrames(ReadFile(part)) >= 5 * kFlushFrames;
  }));
  game_.Kill();
  EXPECT_FALSE(fs::exists(recording)) << "only a finished recording gets its own name";

  const std::string script = ReadFile(part);
  const long frames = RecordedFrames(script);
  const std::vector<std::string> simulated = CompleteLines(Simulate(part));
  ASSERT_EQ(long(simulated.size()), frames) << "the script left behind is refused or cut short";
  // The trace is brought up to date once a second too, after its frame, and
  // more often when its buffer fills: it may end a second before the
  // recording or past it, never further.
  const std::vector<std::string> live_lines = CompleteLines(ReadFile(live));
  EXPECT_GE(long(live_lines.size()), frames - kFlushFrames);
  EXPECT_LT(long(live_lines.size()), frames + kFlushFrames);
  const size_t common = std::min(live_lines.size(), simulated.size());
  EXPECT_EQ(FirstDifference(live_lines, simulated, common), "");
}

// The player's settings act outside the game: with fire on Z (the space bar
// then fires no more) the recording shows fire as the game read it, and a
// game paused twice replays to the live trace, its pauses holding no frames.
TEST_F(ReplayEndToEnd, FireOnAnotherKeyAndAGamePausedTwiceReplayToTheLiveTrace) {
  const fs::path config = File("config"), recording = File("game.rec"), live = File("live.txt");
  fs::create_directories(config / "sixshot");
  std::ofstream(config / "sixshot" / "settings.conf") << "sixshot-settings = 1\nkey.fire = Z\n";
  Launch({"--record", recording.string(), "--trace", live.string()},
         {"XDG_CONFIG_HOME=" + config.string()});
  WaitForFrames(live);
  Tap("Return");
  Pause(300);
  for (int pause = 0; pause < 2; ++pause) {
    Hold({"z", "Left"}, 600);
    Hold({"space", "Right"}, 600);
    Tap("p");
    ASSERT_TRUE(WaitUntil(5000, [&] {
      return ReadText(x_.Capture(window_), 216, 256, 1, 8) == "P: go on";
    })) << "no pause panel";
    Hold({"z", "Up"}, 500);  // paused: neither steers nor fires
    Tap("p");
    Pause(300);
  }
  Tap("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));

  bool fired_left = false;
  for (const std::string& line : CompleteLines(ReadFile(recording))) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 2 || f[0][0] == '#') continue;
    fired_left = fired_left || f[1] == "LF";
    EXPECT_EQ(f[1].find('U'), std::string::npos) << "a key held while paused: " << line;
    EXPECT_FALSE(f[1].find('R') != std::string::npos && f[1].find('F') != std::string::npos)
        << "the space bar fired: " << line;
  }
  EXPECT_TRUE(fired_left) << ReadFile(recording);
  const std::vector<std::string> live_lines = CompleteLines(ReadFile(live));
  const std::vector<std::string> simulated = CompleteLines(Simulate(recording));
  EXPECT_EQ(FirstDifference(live_lines, simulated, std::max(live_lines.size(), simulated.size())),
            "");
}

// The options screen from the title, by key and by a click, keeps each change
// in the settings file at once and runs no frame while it is up.
TEST_F(ReplayEndToEnd, TheOptionsScreenKeepsItsChangesAndRunsNoFrame) {
  const fs::path config = File("config"), recording = File("game.rec"), live = File("live.txt");
  const fs::path settings = config / "sixshot" / "settings.conf";
  Launch({"--record", recording.string(), "--trace", live.string()},
         {"XDG_CONFIG_HOME=" + config.string()});
  WaitForFrames(live);
  Tap("o");
  ASSERT_TRUE(WaitUntil(5000, [&] {
    return ReadText(x_.Capture(window_), 48, 52, 1, 12) == "Music volume";
  })) << "no options screen";
  Tap("Left");  // the first item: the music's volume
  // Kept before the click: a click chooses its item, and an arrow read in the
  // same frame would then change that item instead.
  ASSERT_TRUE(WaitUntil(5000, [&] {
    return ReadFile(settings).find("music-volume = 9\n") != std::string::npos;
  })) << ReadFile(settings);
  // A click on the name of "Show the keys held", the fifteenth item, sets it.
  Send({"mousemove", "--window", std::to_string(window_), "100", "338", "click", "1"});
  ASSERT_TRUE(WaitUntil(5000, [&] {
    const std::string text = ReadFile(settings);
    return text.find("music-volume = 9\n") != std::string::npos &&
           text.find("show-keys = yes\n") != std::string::npos;
  })) << ReadFile(settings);
  Tap("Escape");  // leaves the options
  Pause(300);
  Tap("Return");
  Hold({"space", "Left"}, 500);
  Tap("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));
  EXPECT_EQ(ReadFile(settings).rfind("sixshot-settings = 1\n", 0), 0u);
  // Left, pressed on the options screen, reached no frame before the game's.
  for (const std::string& line : CompleteLines(ReadFile(recording))) {
    if (line.empty() || line[0] == '#') continue;
    if (line.find('E') != std::string::npos) break;
    EXPECT_EQ(line.find('L'), std::string::npos) << ReadFile(recording);
  }
  const std::vector<std::string> live_lines = CompleteLines(ReadFile(live));
  const std::vector<std::string> simulated = CompleteLines(Simulate(recording));
  EXPECT_EQ(FirstDifference(live_lines, simulated, std::max(live_lines.size(), simulated.size())),
            "");
}

TEST_F(ReplayEndToEnd, ABadRecordingIsRefusedWithItsLineAndStatus2) {
  const struct {
    const char* text;
    const char* where_and_fault;
  } cases[] = {
      {"5 Q\n", ":1: unknown key 'Q'"},
      {"# started\n10 F\n0 -\n", ":3: frame count 0"},
      {"# fire let go and pressed again\n3 F /F\n", ":2: expected a blank after '/'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path bad = File("bad.rec");
    std::ofstream(bad, std::ios::binary) << c.text;
    ASSERT_TRUE(game_.Start({SIXSHOT_PROGRAM, "--replay", bad.string()},
                            {"DISPLAY=" + server_.display_name()}, File("out.txt"),
                            File("err.txt")));
    int status = -1;
    ASSERT_TRUE(game_.WaitForExit(kStartMs, status));
    EXPECT_EQ(status, 2);
    const std::string errors = ReadFile(File("err.txt"));
    EXPECT_EQ(CompleteLines(errors).size(), 1u) << errors;
    EXPECT_EQ(errors.rfind("sixshot: " + bad.string() + c.where_and_fault, 0), 0u) << errors;
    EXPECT_EQ(x_.FindWindow("Sixshot", 0), 0u) << "no window for a bad recording";
  }
}

}  // namespace
}  // namespace sixshot::testing

// The table of best runs in the real program under a private Xvfb, driven by
// xdotool: two games played end up in the table with their scores, the kept
// recording verifies, and --replay 1 plays the better game back, at 8x with a
// pause and three single steps read off the indicator, to the live game's
// trace byte for byte; two copies started together keep both sessions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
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

constexpr int kStartMs = 15000;  // generous: sanitizer builds start slowly

struct GameOver {
  std::string score;
  std::string level;
};

// The games a trace shows ending: the score and level on the frame whose
// `playing` field goes from 1 to 0.
std::vector<GameOver> GamesOver(const std::string& trace) {
  std::vector<GameOver> games;
  std::string playing = "0";
  for (const std::string& line : Lines(trace)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 5) continue;
    if (playing == "1" && f[1] == "0")
      games.push_back({f[2], std::to_string(std::stoi(f[4]) / 100)});
    playing = f[1];
  }
  return games;
}

// The playback indicator at the picture's bottom right corner in a 640x480
// window, or "" when none shows. The longest reading first: "8x  frame ..."
// is the end of "paused 8x  frame ...".
std::string Indicator(const Screenshot& shot) {
  static const std::regex kForm("(paused [1248]x|seeking|[1248]x)  frame [0-9]+ of [0-9]+");
  for (int cells = 40; cells >= 16; --cells) {
    const std::string text = ReadText(shot, 636 - 8 * cells, 460, 1, cells);
    if (std::regex_match(text, kForm)) return text;
  }
  return "";
}

class BestRunsEndToEnd : public ProgramUnderXTest {
 protected:
  BestRunsEndToEnd() : ProgramUnderXTest("sixshot_best_runs") {}

  void SetUp() override {
    ProgramUnderXTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::create_directories(folder_ / "home");
  }

  fs::path Kept() const { return folder_ / "data" / "sixshot"; }
  // The player's folders: never the machine's own home.
  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + server_.display_name(), "XDG_DATA_HOME=" + (folder_ / "data").string(),
            "HOME=" + (folder_ / "home").string(),
            "XDG_CONFIG_HOME=" + (folder_ / "config").string(), "SDL_AUDIODRIVER=dummy"};
  }

  void Launch(const std::vector<std::string>& options) {
    std::vector<std::string> argv = {SIXSHOT_PROGRAM};
    argv.insert(argv.end(), options.begin(), options.end());
    ASSERT_TRUE(game_.Start(argv, Environment(), File("out.txt"), File("err.txt")));
    window_ = x_.FindWindow("Sixshot", kStartMs);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << ReadFile(File("err.txt"));
    Send({"windowfocus", std::to_string(window_)});
    ASSERT_TRUE(WaitUntil(10000, [&] {
      return ReadText(x_.Capture(window_), 9, 9, 1, 14) == "FULLSCREEN Y/N";
    })) << "no prompt";
    Send({"key", "n"});
  }

  void Send(const std::vector<std::string>& args) {
    EXPECT_EQ(Xdotool(server_.display_name(), args), 0);
  }
  void Tap(const std::string& key) { Send({"key", "--delay", "0", key}); }
  // Gives a window the keyboard before the next key is sent.
  void Focus(unsigned long window) { Send({"windowfocus", "--sync", std::to_string(window)}); }
  static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  // Waits for the trace to show `games` games over.
  bool WaitForGamesOver(const fs::path& trace, std::size_t games) {
    return WaitUntil(90000, [&] { return GamesOver(ReadFile(trace)).size() >= games; });
  }

  // The indicator once it reads as `ok` says, or "" on time-out.
  std::string WaitForIndicator(const std::function<bool(const std::string&)>& ok) {
    std::string text;
    WaitUntil(20000, [&] {
      text = Indicator(x_.Capture(window_));
      return ok(text);
    });
    return ok(text) ? text : "";
  }

  int Run(const std::vector<std::string>& argv, const std::string& out) {
    ChildProcess child;
    int status = -1;
    EXPECT_TRUE(child.Start(argv, Environment(), File(out).string(), File("run_err.txt")));
    EXPECT_TRUE(child.WaitForExit(120000, status));
    return status;
  }

  unsigned long window_ = 0;
};

TEST_F(BestRunsEndToEnd, TwoGamesAreKeptAndTheBetterOnePlaysBackAtAnyPace) {
  // Two games: the first left to the enemies, the second steered and fired.
  const fs::path live = File("live.txt");
  Launch({"--trace", live.string()});
  ASSERT_TRUE(WaitUntil(kStartMs, [&] { return fs::exists(live) && fs::file_size(live) > 0; }));
  Tap("Return");
  ASSERT_TRUE(WaitForGamesOver(live, 1)) << ReadFile(File("err.txt"));
  Tap("Return");
  Send({"keydown", "space"});
  for (int i = 0; i < 40 && GamesOver(ReadFile(live)).size() < 2; ++i) {
    Send({"keydown", i % 2 == 0 ? "Left" : "Right"});
    Pause(400);
    Send({"keyup", i % 2 == 0 ? "Left" : "Right"});
  }
  Send({"keyup", "space"});
  ASSERT_TRUE(WaitForGamesOver(live, 2));
  Tap("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));
  EXPECT_EQ(ReadFile(File("err.txt")), "");
  const std::string live_trace = ReadFile(live);
  const std::vector<GameOver> games = GamesOver(live_trace);
  ASSERT_EQ(games.size(), 2u);
  const std::size_t frames = Lines(live_trace).size();
  const GameOver& best =
      std::stoi(games[1].score) > std::stoi(games[0].score) ? games[1] : games[0];

  // In the table, with both games' scores in its recording's end lines.
  ASSERT_EQ(Run({SIXSHOT_PROGRAM, "--scores"}, "scores.txt"), 0) << ReadFile(File("run_err.txt"));
  const std::vector<std::string> table = Lines(ReadFile(File("scores.txt")));
  ASSERT_EQ(table.size(), 3u) << ReadFile(File("scores.txt"));
  EXPECT_EQ(table[0], "Best runs in " + Kept().string());
  const std::vector<std::string> row = Fields(table[2]);
  ASSERT_EQ(row.size(), 9u) << table[2];
  EXPECT_EQ(row[0], "1");
  EXPECT_EQ(row[1], best.score);
  EXPECT_EQ(row[2], best.level);
  EXPECT_EQ(row[3], "2");
  EXPECT_EQ(row[4], std::to_string(frames));
  EXPECT_EQ(row[8], "(last)");
  ASSERT_TRUE(fs::exists(Kept() / row[7]));
  ASSERT_EQ(Run({SIXSHOT_SIM, "--verify", (Kept() / row[7]).string()}, "verify.txt"), 0)
      << ReadFile(File("run_err.txt"));
  EXPECT_EQ(ReadFile(File("verify.txt"))
                .rfind("verified: " + std::to_string(frames) +
                           " frames, 2 games: " + games[0].score + " (level " + games[0].level +
                           "), " + games[1].score + " (level " + games[1].level + ")",
                       0),
            0u)
      << ReadFile(File("verify.txt"));

  // The best played back: 8x, a pause, three single steps, on again.
  const fs::path back = File("back.txt");
  Launch({"--replay", "1", "--trace", back.string()});
  EXPECT_NE(WaitForIndicator([](const std::string& t) { return t.rfind("1x  frame ", 0) == 0; }),
            "");
  Tap("8");
  EXPECT_NE(WaitForIndicator([](const std::string& t) { return t.rfind("8x  frame ", 0) == 0; }),
            "");
  Tap("p");
  const std::string paused =
      WaitForIndicator([](const std::string& t) { return t.rfind("paused 8x  frame ", 0) == 0; });
  ASSERT_NE(paused, "");
  const long at = std::stol(Fields(paused)[3]);
  EXPECT_EQ(Fields(paused)[5], std::to_string(frames));
  // A pace chosen while paused shows at once, on the same frame.
  for (const char* pace : {"1", "8"}) {
    Tap(pace);
    const std::string expected = "paused " + std::string(pace) + "x  frame " + std::to_string(at) +
                                 " of " + std::to_string(frames);
    EXPECT_EQ(WaitForIndicator([&](const std::string& t) { return t == expected; }), expected);
  }
  for (int step = 1; step <= 3; ++step) {
    Tap("s");
    const std::string expected =
        "paused 8x  frame " + std::to_string(at + step) + " of " + std::to_string(frames);
    EXPECT_EQ(WaitForIndicator([&](const std::string& t) { return t == expected; }), expected);
  }
  Tap("p");
  ASSERT_TRUE(game_.WaitForExit(120000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));
  EXPECT_TRUE(ReadFile(back) == live_trace) << "the playback's trace differs from the live game's";
  // A playback is not kept.
  std::size_t kept = 0;
  for (const auto& entry : fs::directory_iterator(Kept()))
    kept += entry.path().extension() == ".rec";
  EXPECT_EQ(kept, 1u);
}

TEST_F(BestRunsEndToEnd, ASessionKilledMidGameIsFinishedAndRankedAtTheNextStart) {
  const fs::path live = File("live.txt");
  Launch({"--trace", live.string()});
  ASSERT_TRUE(WaitUntil(kStartMs, [&] { return fs::exists(live) && fs::file_size(live) > 0; }));
  Tap("Return");
  Send({"keydown", "space"});
  // Until the recording holds three seconds (it is brought up to date once a second).
  fs::path part;
  ASSERT_TRUE(WaitUntil(30000, [&] {
    if (!fs::exists(Kept())) return false;
    for (const auto& entry : fs::directory_iterator(Kept())) part = entry.path();
    return part.extension() == ".part" && Lines(ReadFile(part)).size() >= 3 &&
           Lines(ReadFile(live)).size() >= 180;
  }));
  game_.Kill();

  ASSERT_EQ(Run({SIXSHOT_PROGRAM, "--scores"}, "scores.txt"), 0);
  const std::string kept = part.stem().string();  // NAME.rec
  EXPECT_EQ(ReadFile(File("run_err.txt"))
                .rfind("sixshot: finished " + kept + ", left unfinished by a crash or a kill: ", 0),
            0u)
      << ReadFile(File("run_err.txt"));
  const std::vector<std::string> table = Lines(ReadFile(File("scores.txt")));
  ASSERT_EQ(table.size(), 3u) << ReadFile(File("scores.txt"));
  const std::vector<std::string> row = Fields(table[2]);
  ASSERT_EQ(row.size(), 9u) << table[2];
  EXPECT_EQ(row[3], "1") << "one game, still running when killed";
  EXPECT_EQ(row[7], kept);
  EXPECT_FALSE(fs::exists(part));
  // The program verifies as the simulator does.
  EXPECT_EQ(Run({SIXSHOT_PROGRAM, "--verify", (Kept() / kept).string()}, "verify.txt"), 0)
      << ReadFile(File("run_err.txt"));
  EXPECT_NE(ReadFile(File("verify.txt")).find(", 1 game: "), std::string::npos);

  // In a file of runs (as the page's Download all writes it) the run verifies
  // too, and --replay of the file puts it back into a table that lost it.
  const fs::path runs = File("runs.txt");
  std::ofstream(runs, std::ios::binary) << "#sixshot runs 1.0\n#run " << kept << "\n"
                                        << ReadFile(Kept() / kept) << "#end runs 1\n";
  EXPECT_EQ(Run({SIXSHOT_PROGRAM, "--verify", runs.string()}, "verify.txt"), 0)
      << ReadFile(File("run_err.txt"));
  EXPECT_EQ(ReadFile(File("verify.txt")).rfind(kept + ": verified: ", 0), 0u)
      << ReadFile(File("verify.txt"));
  fs::remove(Kept() / kept);
  ASSERT_EQ(Run({SIXSHOT_PROGRAM, "--replay", runs.string()}, "added.txt"), 0)
      << ReadFile(File("run_err.txt"));
  const std::vector<std::string> added = Lines(ReadFile(File("added.txt")));
  ASSERT_EQ(added.size(), 4u) << ReadFile(File("added.txt"));
  EXPECT_EQ(added[0], runs.string() + ": 1 run added to the table");
  EXPECT_EQ(Fields(added[3]), row);
}

// Two copies of the program started in the same second name their sessions
// alike: each is kept all the same, under a name of its own, and verifies.
TEST_F(BestRunsEndToEnd, TwoProgramsStartedTogetherKeepBothSessions) {
  // Early in a second, so that both name their sessions in it.
  ASSERT_TRUE(WaitUntil(2000, [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000 < 100;
  }));
  // Focus moves between the two windows: neither pauses when it loses it.
  fs::create_directories(folder_ / "config" / "sixshot");
  std::ofstream(folder_ / "config" / "sixshot" / "settings.conf")
      << "sixshot-settings = 1\npause-on-focus-loss = no\n";
  ChildProcess other;
  const fs::path traces[2] = {File("first.txt"), File("second.txt")};
  // Under AddressSanitizer, no leak scan at the two programs' exit: with both
  // ending together, this compiler's LeakSanitizer misreads a dynamic
  // thread-local block (as starting at 0xfce) and its own scan crashes, about
  // one run in two. Every other test of the program keeps the leak check.
  std::vector<std::string> env = Environment();
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  ASSERT_TRUE(game_.Start({SIXSHOT_PROGRAM, "--trace", traces[0].string()}, env, File("out.txt"),
                          File("err.txt")));
  ASSERT_TRUE(other.Start({SIXSHOT_PROGRAM, "--trace", traces[1].string()}, env,
                          File("other_out.txt"), File("other_err.txt")));
  // Both prompts up (the one on top shows; the other lies under it), each
  // answered in turn.
  std::vector<unsigned long> prompts;
  ASSERT_TRUE(WaitUntil(kStartMs,
                        [&] {
                          prompts = x_.FindWindows("Sixshot");
                          return prompts.size() == 2 && ReadText(x_.Capture(prompts.back()), 9, 9,
                                                                 1, 14) == "FULLSCREEN Y/N";
                        }))
      << "no prompts; stderr: " << ReadFile(File("err.txt")) << ReadFile(File("other_err.txt"));
  // The covered one may not be reading keys yet: an answer is given again
  // until both have begun (N counts for nothing past the prompt).
  const auto begun = [&] {
    for (const fs::path& trace : traces) {
      if (!fs::exists(trace) || fs::file_size(trace) == 0) return false;
    }
    return true;
  };
  for (int round = 0; round < 5 && !begun(); ++round) {
    for (const unsigned long prompt : prompts) {
      Focus(prompt);
      Send({"key", "n"});
    }
    WaitUntil(3000, begun);
  }
  ASSERT_TRUE(begun()) << "a prompt not answered";
  // A game in each (both traces show one under way), then Escape. On a busy
  // machine a key may come before a window reads keys: each is given again
  // until it has done its work (Return counts only at the title, Escape at
  // any time).
  const std::vector<unsigned long> windows = x_.FindWindows("Sixshot");
  ASSERT_EQ(windows.size(), 2u);
  const auto playing = [](const fs::path& trace) {
    const std::vector<std::string> lines = Lines(ReadFile(trace));
    return !lines.empty() && Fields(lines.back()).size() > 1 && Fields(lines.back())[1] == "1";
  };
  const auto both_playing = [&] { return playing(traces[0]) && playing(traces[1]); };
  for (int round = 0; round < 5 && !both_playing(); ++round) {
    for (const unsigned long window : windows) {
      Focus(window);
      Tap("Return");
    }
    WaitUntil(3000, both_playing);
  }
  ASSERT_TRUE(both_playing()) << "no game in each";
  const auto both_closed = [&] { return x_.FindWindows("Sixshot").empty(); };
  for (int round = 0; round < 5 && !both_closed(); ++round) {
    for (const unsigned long window : x_.FindWindows("Sixshot")) {
      Xdotool(server_.display_name(), {"windowfocus", "--sync", std::to_string(window)});
      Xdotool(server_.display_name(), {"key", "--delay", "0", "Escape"});
    }
    WaitUntil(3000, both_closed);
  }
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  EXPECT_EQ(status, 0) << ReadFile(File("err.txt"));
  ASSERT_TRUE(other.WaitForExit(15000, status));
  EXPECT_EQ(status, 0) << ReadFile(File("other_err.txt"));
  EXPECT_EQ(ReadFile(File("err.txt")) + ReadFile(File("other_err.txt")), "");

  ASSERT_EQ(Run({SIXSHOT_PROGRAM, "--scores"}, "scores.txt"), 0) << ReadFile(File("run_err.txt"));
  const std::vector<std::string> table = Lines(ReadFile(File("scores.txt")));
  ASSERT_EQ(table.size(), 4u) << ReadFile(File("scores.txt"));
  std::vector<std::string> files;
  for (const std::string& line : {table[2], table[3]}) {
    const std::vector<std::string> row = Fields(line);
    ASSERT_GE(row.size(), 8u) << line;
    EXPECT_EQ(row[3], "1") << "one game each: " << line;
    files.push_back(row[7]);
    ASSERT_EQ(Run({SIXSHOT_PROGRAM, "--verify", (Kept() / row[7]).string()}, "verify.txt"), 0)
        << ReadFile(File("run_err.txt"));
  }
  // Begun in the same second: the name, and the next ("-" sorts before ".").
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files[0], files[1].substr(0, files[1].size() - 4) + "-2.rec") << files[1];
  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(Kept()))
    left += entry.path().extension() == ".rec";
  EXPECT_EQ(left, 2u);
}

// Escape at the prompt quits at once; the session it ends held no game, so it
// takes no rank: it is kept only as the last, below a ranked session.
TEST_F(BestRunsEndToEnd, EscapeAtThePromptQuitsAndItsSessionTakesNoRank) {
  const fs::path first = File("first.txt");
  Launch({"--trace", first.string()});
  ASSERT_TRUE(WaitUntil(kStartMs, [&] { return fs::exists(first) && fs::file_size(first) > 0; }));
  Tap("Return");
  Pause(500);
  Tap("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  ASSERT_EQ(status, 0) << ReadFile(File("err.txt"));

  // The second session: Escape while the prompt is up, and nothing else.
  ASSERT_TRUE(game_.Start({SIXSHOT_PROGRAM}, Environment(), File("out.txt"), File("err.txt")));
  window_ = x_.FindWindow("Sixshot", kStartMs);
  ASSERT_NE(window_, 0u) << "no window; stderr: " << ReadFile(File("err.txt"));
  Focus(window_);
  ASSERT_TRUE(WaitUntil(10000, [&] {
    return ReadText(x_.Capture(window_), 9, 9, 1, 14) == "FULLSCREEN Y/N";
  })) << "no prompt";
  // A key may come before the window reads keys: Escape is given again until
  // the program has ended.
  bool ended = false;
  for (int round = 0; round < 5 && !ended; ++round) {
    Tap("Escape");
    ended = game_.WaitForExit(3000, status);
  }
  ASSERT_TRUE(ended) << "still at the prompt after Escape";
  EXPECT_EQ(status, 0) << ReadFile(File("err.txt"));
  EXPECT_EQ(ReadFile(File("err.txt")), "");

  ASSERT_EQ(Run({SIXSHOT_PROGRAM, "--scores"}, "scores.txt"), 0) << ReadFile(File("run_err.txt"));
  const std::vector<std::string> table = Lines(ReadFile(File("scores.txt")));
  ASSERT_EQ(table.size(), 4u) << ReadFile(File("scores.txt"));
  EXPECT_EQ(Fields(table[2])[0], "1") << table[2];
  EXPECT_EQ(Fields(table[2])[3], "1") << "the session with a game: " << table[2];
  EXPECT_EQ(Fields(table[3])[0], "last") << table[3];
  EXPECT_EQ(Fields(table[3])[3], "0") << "the session ended at the prompt: " << table[3];
}

TEST_F(BestRunsEndToEnd, AFolderThatCannotBeWrittenCostsOneLineNotTheGame) {
  // The data folder is a file: nothing can be made in it.
  std::ofstream(folder_ / "data") << "not a folder";
  const fs::path live = File("live.txt");
  Launch({"--trace", live.string()});
  ASSERT_TRUE(WaitUntil(kStartMs, [&] { return fs::exists(live) && fs::file_size(live) > 0; }));
  Tap("Return");
  Pause(500);
  Tap("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(15000, status));
  EXPECT_EQ(status, 0);
  const std::vector<std::string> errors = Lines(ReadFile(File("err.txt")));
  ASSERT_EQ(errors.size(), 1u) << ReadFile(File("err.txt"));
  EXPECT_EQ(errors[0].rfind(
                "sixshot: " + Kept().string() + ": cannot make the folder for the best runs: ", 0),
            0u)
      << errors[0];
  EXPECT_GT(Lines(ReadFile(live)).size(), 20u);
}

}  // namespace
}  // namespace sixshot::testing

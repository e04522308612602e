// The sixshot program itself in a private X server, driven by real key events
// and checked by the pixels on screen: the prompt, the title, a game with its
// status line, firing, Escape; full screen with the pointer hidden; and the
// stop on a missing picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "actors/assets.h"
#include "tests/support/placeholder_art.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_folder.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kStartMs = 15000;  // generous: sanitizer builds start slowly
constexpr Screenshot::Rgb kBlack = {0, 0, 0};
// A sanitized program spends a while in its leak check after it has ended.
#ifdef SIXSHOT_SANITIZED_PROGRAM
constexpr auto kEndAllowance = std::chrono::seconds(5);
#else
constexpr auto kEndAllowance = std::chrono::seconds(1);
#endif

class GameEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
    std::string error;
    ASSERT_TRUE(server_.Start(kScreenWidth, kScreenHeight, error)) << error;
    ASSERT_TRUE(x_.Open(server_.display_name()));
    folder_ = FreshTestFolder("sixshot_e2e");
    fs::create_directories(folder_ / data::kFolder);
    // A copy of the program, so that the data folder beside it is the test's own.
    fs::copy_file(SIXSHOT_PROGRAM, folder_ / "sixshot");
  }

  void TearDown() override {
    game_.Kill();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  void WriteArt(bool with_backdrop) {
    if (with_backdrop) art::WriteBackdrop(folder_ / data::kFolder / data::kBackdropFile);
    art::WriteSprites(folder_ / data::kFolder / data::kSpritesFile);
  }

  // Starts the program from another folder and waits for its prompt: keys
  // pressed before the display opened would not count.
  void Launch() {
    ASSERT_TRUE(game_.Start({(folder_ / "sixshot").string()}, {"DISPLAY=" + server_.display_name()},
                            (folder_ / "out.txt").string(), (folder_ / "err.txt").string()));
    window_ = x_.FindWindow("Sixshot", kStartMs);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << Errors();
    Focus();
    ASSERT_TRUE(WaitForScreen(
        [](const Screenshot& s) { return ReadText(s, 9, 9, 1, 14) == "FULLSCREEN Y/N"; }, prompt_))
        << "read: " << ReadText(prompt_, 9, 9, 1, 14);
  }

  void Focus() { ASSERT_EQ(Xdotool(server_.display_name(), {"windowfocus", Id()}), 0); }
  void Key(const std::string& action, const std::string& key) {
    ASSERT_EQ(Xdotool(server_.display_name(), {action, key}), 0);
  }
  std::string Id() const { return std::to_string(window_); }

  bool WaitForScreen(const std::function<bool(const Screenshot&)>& ok, Screenshot& shot,
                     int timeout_ms = 10000) {
    return x_.WaitForCapture(window_, ok, shot, timeout_ms);
  }

  std::string Errors() const { return ReadFile(folder_ / "err.txt"); }

  // CPU seconds the program has used so far.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(game_.pid()) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::stol(field);  // user and system time
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
  }

  XvfbServer server_;
  XConnection x_;
  ChildProcess game_;
  fs::path folder_;
  unsigned long window_ = 0;
  Screenshot prompt_;
};

TEST_F(GameEndToEnd, PromptTitleGameFireAndEscapeInAWindow) {
  WriteArt(true);
  Launch();
  EXPECT_EQ(x_.Geometry(window_).width, 640);
  EXPECT_EQ(x_.Geometry(window_).height, 480);

  EXPECT_EQ(prompt_.Count(0, 0, 640, 480, kBlack) + prompt_.Count(9, 9, 121, 25, {255, 255, 255}),
            640 * 480)
      << "the prompt is white text on black";

  // Waiting at the prompt keeps no core busy.
  const double cpu_before = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(CpuSeconds() - cpu_before, 1.0);

  Screenshot shot;
  Key("key", "n");
  const int title_area =
      (art::kTitleRight - art::kTitleLeft) * (art::kTitleBottom - art::kTitleTop);
  ASSERT_TRUE(WaitForScreen(
      [&](const Screenshot& s) {
        return s.Count(art::kTitleLeft, art::kTitleTop, art::kTitleRight, art::kTitleBottom,
                       art::kTitleBox) == title_area &&
               ShowsStatus(s, "SCORE: 0", "LIVES: 0", "LEVEL: 0");
      },
      shot))
      << "status: " << StatusOf(shot);
  EXPECT_EQ(shot.Count(0, 100, 100, 400, art::kOverlay), 0) << "no overlay on the title";

  // The pointer is left visible in a window.
  ASSERT_EQ(Xdotool(server_.display_name(), {"mousemove", "--window", Id(), "600", "300"}), 0);
  EXPECT_TRUE(x_.CursorVisible());

  Key("key", "Return");
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) {
        return ShowsStatus(s, "SCORE: [1-9][0-9]*", "LIVES: 3", "LEVEL: 1");
      },
      shot))
      << "status: " << StatusOf(shot);
  EXPECT_GT(shot.Count(0, 100, 100, 400, art::kOverlay), 0) << "the overlay is drawn in play";
  EXPECT_GT(shot.Count(300, 380, 400, 480, art::kShip), 0) << "the ship at its start";

  Key("keydown", "space");
  const bool fired = WaitForScreen(
      [](const Screenshot& s) { return s.Count(108, 52, 564, 400, art::kShot) > 0; }, shot);
  Key("keyup", "space");
  EXPECT_TRUE(fired) << "no shots seen while the space bar was held";

  Key("key", "Escape");
  const auto pressed = Clock::now();
  while (x_.WindowExists(window_) && Clock::now() - pressed < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_LE(Clock::now() - pressed, std::chrono::seconds(1)) << "the window is still open";
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(10000, status));
  EXPECT_LE(Clock::now() - pressed, kEndAllowance);
  EXPECT_EQ(status, 0) << Errors();
}

TEST_F(GameEndToEnd, FullScreenCoversTheScreenWithBarsAndHidesThePointer) {
  WriteArt(true);
  Launch();
  Key("key", "y");
  // The full-screen window replaces the prompt's.
  window_ = x_.FindReplacement("Sixshot", window_, kScreenWidth, 10000);
  ASSERT_NE(window_, 0u) << "no full-screen window";
  ASSERT_EQ(x_.Geometry(window_), (WindowGeometry{0, 0, kScreenWidth, kScreenHeight}));

  // 640x480 scaled by 1.5 to 960x720, centred: bars of 160 on each side.
  Screenshot shot;
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) {
        return s.Count(160 + 335, 275, 160 + 625, 445, art::kTitleBox) == 290 * 170;
      },
      shot));
  EXPECT_EQ(shot.Count(0, 0, 160, kScreenHeight, kBlack), 160 * kScreenHeight);
  EXPECT_EQ(shot.Count(1120, 0, kScreenWidth, kScreenHeight, kBlack), 160 * kScreenHeight);
  EXPECT_FALSE(x_.CursorVisible());

  Focus();
  Key("key", "Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(5000, status));
  EXPECT_EQ(status, 0) << Errors();
}

TEST_F(GameEndToEnd, AMissingPictureStopsWithItsNameAndStatus1) {
  WriteArt(false);
  Launch();
  Key("key", "n");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(10000, status));
  EXPECT_EQ(status, 1);
  // Other layers may warn too; the program's own message is one line.
  std::vector<std::string> ours;
  std::istringstream lines(Errors());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("sixshot:", 0) == 0) ours.push_back(line);
  }
  EXPECT_EQ(ours, std::vector<std::string>{
                      "sixshot: data/gb.png: cannot open (No such file or directory)"});
  EXPECT_FALSE(x_.WindowExists(window_));
}

}  // namespace
}  // namespace sixshot::testing

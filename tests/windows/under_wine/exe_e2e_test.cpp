// sixshot.exe under Wine in a private X server, driven by real key events and
// checked by the pixels on screen: the prompt, the title, a game with its
// status line, Escape; and the stop on a missing picture. Native code that
// starts `wine sixshot.exe`; skipped when there is no Windows build or no Wine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

#include "actors/assets.h"
#include "tests/support/child_process.h"
#include "tests/support/placeholder_art.h"
#include "tests/support/screen_text.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartMs = 60000;  // Wine's first start in a prefix is slow

// The exe to test: SIXSHOT_WINDOWS_PROGRAM when set, else the windows preset's.
fs::path WindowsProgram() {
  const char* chosen = std::getenv("SIXSHOT_WINDOWS_PROGRAM");
  return chosen != nullptr ? fs::path(chosen) : fs::path(SIXSHOT_WINDOWS_PROGRAM);
}

class ExeUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef SIXSHOT_SANITIZED
    GTEST_SKIP() << "Wine runs the Windows build, not this sanitized one";
#endif
    if (!fs::exists(WindowsProgram())) GTEST_SKIP() << "no " << WindowsProgram();
    if (!OnPath("wine")) GTEST_SKIP() << "no Wine on this machine";
    if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
    std::string error;
    ASSERT_TRUE(server_.Start(640 + 64, 480 + 64, error)) << error;
    ASSERT_TRUE(x_.Open(server_.display_name()));
    static int runs = 0;
    // A folder with a name outside ASCII: the program must find data/ there.
    folder_ = fs::path(::testing::TempDir()) /
              ("sixshot_w\xc3\xbcne_" + std::to_string(getpid()) + "_" + std::to_string(runs++));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / data::kFolder);
    fs::copy_file(WindowsProgram(), folder_ / "sixshot.exe");
  }

  void TearDown() override {
    game_.Kill();
    // Ends what Wine still runs in the prefix (wineserver, a stuck program).
    if (!folder_.empty()) {
      ChildProcess stop;
      int status = 0;
      if (stop.Start({"wineserver", "-k"}, {"WINEPREFIX=" + Prefix()}, "", "")) {
        stop.WaitForExit(10000, status);
      }
      fs::remove_all(folder_);
    }
  }

  // One prefix per test run, in the build folder: made once, reused by each case.
  static std::string Prefix() {
    return (fs::current_path() / "wineprefix").string();
  }

  void WriteArt(bool with_backdrop) {
    if (with_backdrop) art::WriteBackdrop(folder_ / data::kFolder / data::kBackdropFile);
    art::WriteSprites(folder_ / data::kFolder / data::kSpritesFile);
  }

  // Starts the program from another folder and waits for its prompt.
  void Launch() {
    const auto started = Clock::now();
    ASSERT_TRUE(
        game_.Start({"wine", (folder_ / "sixshot.exe").string()},
                    {"DISPLAY=" + server_.display_name(), "WINEPREFIX=" + Prefix(),
                     "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=", "SDL_AUDIODRIVER=dummy"},
                    (folder_ / "out.txt").string(), (folder_ / "err.txt").string()));
    window_ = x_.FindWindow("Sixshot", kStartMs);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << Errors();
    Screenshot prompt;
    ASSERT_TRUE(WaitForScreen(
        [](const Screenshot& s) { return ReadText(s, 9, 9, 1, 14) == "FULLSCREEN Y/N"; }, prompt))
        << "read: " << ReadText(prompt, 9, 9, 1, 14);
    std::cout
        << "start-up to the prompt: "
        << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()
        << " ms\n";
    Focus();
  }

  void Focus() {
    ASSERT_EQ(Xdotool(server_.display_name(), {"windowfocus", "--sync", Id()}), 0);
  }
  void Key(const std::string& key) {
    ASSERT_EQ(Xdotool(server_.display_name(), {"key", key}), 0);
  }
  std::string Id() const {
    return std::to_string(window_);
  }

  // The window is made anew after the prompt: look it up again.
  void FindGameWindow(unsigned long prompt_window) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    do {
      const unsigned long found = x_.FindWindow("Sixshot", 1000);
      if (found != 0 && found != prompt_window) {
        window_ = found;
        break;
      }
    } while (Clock::now() < deadline);
  }

  bool WaitForScreen(const std::function<bool(const Screenshot&)>& ok, Screenshot& shot,
                     int timeout_ms = 20000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    do {
      shot = x_.Capture(window_);
      if (shot.width > 0 && ok(shot)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return false;
  }

  std::string Errors() const {
    std::ifstream in(folder_ / "err.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  XvfbServer server_;
  XConnection x_;
  ChildProcess game_;
  fs::path folder_;
  unsigned long window_ = 0;
};

bool ShowsStatus(const Screenshot& s, const std::string& score, const std::string& lives,
                 const std::string& level) {
  return std::regex_match(ReadText(s, 145, 2, 3, 16), std::regex(score)) &&
         ReadText(s, 430, 2, 3, 12) == lives && ReadText(s, 145, 440, 3, 12) == level;
}

std::string StatusOf(const Screenshot& s) {
  return ReadText(s, 145, 2, 3, 16) + " | " + ReadText(s, 430, 2, 3, 12) + " | " +
         ReadText(s, 145, 440, 3, 12);
}

TEST_F(ExeUnderWine, PromptTitleGameAndEscapeInAWindow) {
  WriteArt(true);
  Launch();
  const unsigned long prompt_window = window_;
  Key("n");
  Screenshot shot;
  const auto title = [](const Screenshot& s) {
    return ShowsStatus(s, "SCORE: 0", "LIVES: 0", "LEVEL: 0");
  };
  FindGameWindow(prompt_window);
  ASSERT_TRUE(WaitForScreen(title, shot)) << "status: " << StatusOf(shot);

  Focus();
  Key("Return");
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) {
        return ShowsStatus(s, "SCORE: [1-9][0-9]*", "LIVES: 3", "LEVEL: 1");
      },
      shot))
      << "status: " << StatusOf(shot);

  Key("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << Errors();
  EXPECT_EQ(status, 0) << Errors();
}

TEST_F(ExeUnderWine, AMissingPictureStopsWithItsNameAndStatus1) {
  WriteArt(false);
  Launch();
  Key("n");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status));
  EXPECT_EQ(status, 1);
  std::vector<std::string> ours;
  std::istringstream lines(Errors());
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // Windows' own line ends
    if (line.rfind("sixshot:", 0) == 0) ours.push_back(line);
  }
  EXPECT_EQ(ours, std::vector<std::string>{
                      "sixshot: data/gb.png: cannot open (No such file or directory)"});
}

}  // namespace
}  // namespace sixshot::testing

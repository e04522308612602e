// sixshot.exe under Wine in a private X server, driven by real key events and
// checked by the pixels on screen: the prompt, the title, a game with its
// status line, firing, Escape; full screen; the music through SDL's disk audio
// driver; a session kept in %APPDATA%\Sixshot; and the stop on a missing
// picture. Native code that starts `wine sixshot.exe`; skipped when there is no
// Windows build or no Wine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "actors/assets.h"
#include "tests/support/child_process.h"
#include "tests/support/placeholder_art.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_folder.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartMs = 60000;  // Wine's first start in a prefix is slow
constexpr int kScreenWidth = 640 + 64, kScreenHeight = 480 + 64;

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
    ASSERT_TRUE(server_.Start(kScreenWidth, kScreenHeight, error)) << error;
    ASSERT_TRUE(x_.Open(server_.display_name()));
    // A folder with a name outside ASCII: the program must find data/ there.
    folder_ = FreshTestFolder("sixshot_w\xc3\xbcne");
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

  // Starts the program from another folder and waits for its prompt. SDL's
  // own Windows audio output fails under Wine: no device, or the disk driver.
  void Launch(const std::vector<std::string>& audio = {"SDL_AUDIODRIVER=dummy"}) {
    const auto started = Clock::now();
    std::vector<std::string> env = {"DISPLAY=" + server_.display_name(), "WINEPREFIX=" + Prefix(),
                                    "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
    env.insert(env.end(), audio.begin(), audio.end());
    ASSERT_TRUE(game_.Start({"wine", (folder_ / "sixshot.exe").string()}, env,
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
  void Key(const std::string& key, const std::string& action = "key") {
    ASSERT_EQ(Xdotool(server_.display_name(), {action, key}), 0);
  }
  std::string Id() const {
    return std::to_string(window_);
  }

  // The window is made anew after the prompt: look it up again.
  void FindGameWindow(unsigned long prompt_window) {
    const unsigned long found = x_.FindReplacement("Sixshot", prompt_window, 0, 10000);
    if (found != 0) window_ = found;
  }

  bool WaitForScreen(const std::function<bool(const Screenshot&)>& ok, Screenshot& shot,
                     int timeout_ms = 20000) {
    return x_.WaitForCapture(window_, ok, shot, timeout_ms);
  }

  std::string Errors() const {
    return ReadFile(folder_ / "err.txt");
  }

  XvfbServer server_;
  XConnection x_;
  ChildProcess game_;
  fs::path folder_;
  unsigned long window_ = 0;
};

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

  Key("space", "keydown");
  const bool fired = WaitForScreen(
      [](const Screenshot& s) { return s.Count(108, 52, 564, 400, art::kShot) > 0; }, shot);
  Key("space", "keyup");
  EXPECT_TRUE(fired) << "no shots seen while the space bar was held";

  Key("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << Errors();
  EXPECT_EQ(status, 0) << Errors();
}

TEST_F(ExeUnderWine, YGivesFullScreenAtTheDesktopsModeWithThePictureScaled) {
  WriteArt(true);
  Launch();
  Key("y");
  window_ = x_.FindReplacement("Sixshot", window_, kScreenWidth, 20000);
  ASSERT_NE(window_, 0u) << "no full-screen window; stderr: " << Errors();
  ASSERT_EQ(x_.Geometry(window_), (WindowGeometry{0, 0, kScreenWidth, kScreenHeight}));

  // The screen keeps its mode: 640x480 scaled by 1.1 to 704x528, bars of 8 rows
  // above and below; the title's box scaled from 200x120 to 220x132.
  Screenshot shot;
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) {
        return s.Count(244, 8 + 200, 458, 8 + 328, art::kTitleBox) == 214 * 128;
      },
      shot));
  EXPECT_EQ(shot.Count(0, 0, kScreenWidth, 8, art::Rgb{0, 0, 0}), kScreenWidth * 8);
  EXPECT_EQ(shot.Count(0, kScreenHeight - 8, kScreenWidth, kScreenHeight, art::Rgb{0, 0, 0}),
            kScreenWidth * 8);

  Focus();
  Key("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << Errors();
  EXPECT_EQ(status, 0) << Errors();
}

// The game's own music, played from the display answer on, into SDL's disk
// driver's file (16-bit stereo).
TEST_F(ExeUnderWine, TheMusicPlaysThroughTheDiskAudioDriver) {
  WriteArt(true);
  fs::copy_file(fs::path(SIXSHOT_DATA_DIR) / data::kMusicFile,
                folder_ / data::kFolder / data::kMusicFile);
  // SDL reads the variable in the system's code page: the capture goes to a
  // folder whose name is plain ASCII.
  const fs::path capture =
      fs::path(::testing::TempDir()) / ("sixshot_capture_" + std::to_string(getpid()) + ".raw");
  fs::remove(capture);
  Launch({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture.string()});
  Key("n");
  bool loud = false;
  WaitUntil(20000, [&] {
    std::ifstream in(capture, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A second of sound (48,000 frames of 4 bytes) with a sample well above silence.
    if (bytes.size() < 4 * 48000) return false;
    const size_t from = bytes.size() - 4 * 48000;
    for (size_t i = from & ~size_t{1}; i + 1 < bytes.size(); i += 2) {
      const int16_t sample =
          int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint16_t(uint8_t(bytes[i + 1])) << 8));
      if (sample > 1000 || sample < -1000) loud = true;
    }
    return loud;
  });
  EXPECT_TRUE(loud) << "no music in " << capture << "; stderr: " << Errors();
  fs::remove(capture);

  FindGameWindow(window_);
  Focus();
  Key("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << Errors();
  EXPECT_EQ(status, 0) << Errors();
}

// The prefix's roaming application data folders, %APPDATA%, one for each user.
std::vector<fs::path> AppDataFolders(const fs::path& prefix) {
  std::vector<fs::path> folders;
  std::error_code error;
  for (fs::directory_iterator it(prefix / "drive_c" / "users", error), end; !error && it != end;
       it.increment(error)) {
    for (const char* roaming : {"AppData/Roaming", "Application Data"}) {
      if (fs::is_directory(it->path() / roaming)) folders.push_back(it->path() / roaming);
    }
  }
  return folders;
}

// A session played is kept in %APPDATA%\Sixshot, and the Linux simulator
// verifies what the Windows program wrote.
TEST_F(ExeUnderWine, AGameIsKeptInTheTableUnderAppData) {
  WriteArt(true);
  for (const fs::path& app_data : AppDataFolders(Prefix())) fs::remove_all(app_data / "Sixshot");
  Launch();
  const unsigned long prompt_window = window_;
  Key("n");
  FindGameWindow(prompt_window);
  Screenshot shot;
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) { return ShowsStatus(s, "SCORE: 0", "LIVES: 0", "LEVEL: 0"); },
      shot));
  Focus();
  Key("Return");
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) {
        return ShowsStatus(s, "SCORE: [1-9][0-9]+", "LIVES: 3", "LEVEL: 1");
      },
      shot))
      << "status: " << StatusOf(shot);
  Key("Escape");
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << Errors();
  ASSERT_EQ(status, 0) << Errors();

  std::vector<fs::path> kept;
  for (const fs::path& app_data : AppDataFolders(Prefix())) {
    if (!fs::is_directory(app_data / "Sixshot")) continue;
    for (const auto& entry : fs::directory_iterator(app_data / "Sixshot")) kept.push_back(entry);
  }
  ASSERT_EQ(kept.size(), 1u) << "stderr: " << Errors();
  EXPECT_EQ(kept[0].extension(), ".rec");
  ChildProcess sim;
  const fs::path verified = folder_ / "verified.txt";
  ASSERT_TRUE(sim.Start({SIXSHOT_SIM, "--verify", kept[0].string()}, {}, verified.string(),
                        (folder_ / "sim_err.txt").string()));
  ASSERT_TRUE(sim.WaitForExit(60000, status));
  EXPECT_EQ(status, 0) << ReadFile(folder_ / "sim_err.txt");
  EXPECT_NE(ReadFile(verified).find(", 1 game: "), std::string::npos) << ReadFile(verified);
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

// sixshot.exe under Wine in a private X server, driven by real key events and
// checked by the pixels on screen: the prompt, the title, a game with its
// status line, firing, Escape; full screen; the music through SDL's disk audio
// driver; a session kept in %APPDATA%\Sixshot; and the stop on a missing
// picture. Native code that starts `wine sixshot.exe`; skipped when there is no
// Windows build or no Wine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/windows/under_wine/exe_under_wine.h"

namespace sixshot::testing {
namespace {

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

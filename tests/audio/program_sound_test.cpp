// The real program under a private X server, with SDL's disk driver writing
// what the sound device would play to a file. The program runs from a folder
// of its own whose data holds sounds made here: a 440 Hz music tone and a
// 2500 Hz shoot sound, so that the capture shows which of them sounds when,
// and how loud at the levels the player chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "actors/assets.h"
#include "tests/audio/ogg_encode.h"
#include "tests/audio/temp_files.h"
#include "tests/audio/wav_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/screen_text.h"
#include "tests/support/x_session.h"

namespace sixshot::audio {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sixshot::testing::ChildProcess;
using sixshot::testing::OnPath;
using sixshot::testing::Screenshot;
using sixshot::testing::ShowsStatus;
using sixshot::testing::StatusOf;
using sixshot::testing::XConnection;
using sixshot::testing::Xdotool;
using sixshot::testing::XvfbAvailable;
using sixshot::testing::XvfbServer;
using testing::Bytes;

constexpr int kCaptureRate = 48000;  // the rate the output asks for; the disk driver grants it
constexpr int kCaptureFrameBytes = 4;
constexpr double kMusicHz = 440;
constexpr double kShootHz = 2500;

// Amplitude of one frequency in the left channel of a stretch of the capture.
double ToneAmplitude(const std::vector<int16_t>& capture, size_t first_frame, size_t frames,
                     double hz) {
  const double w = 2 * M_PI * hz / kCaptureRate;
  double re = 0, im = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double s = capture[2 * (first_frame + i)];
    re += s * std::cos(w * static_cast<double>(i));
    im -= s * std::sin(w * static_cast<double>(i));
  }
  return 2 * std::hypot(re, im) / static_cast<double>(frames);
}

Bytes MonoWav(const std::vector<int16_t>& samples) {
  Bytes data;
  for (int16_t s : samples) testing::PutU16(data, static_cast<uint16_t>(s));
  return testing::Riff({testing::Fmt(1, 1, 44100, 16), testing::Chunk("data", data)});
}

// A folder holding a copy of the program (it finds data/ beside itself) and
// the data it reads: the real pictures, the sounds made here.
fs::path MakeGameFolder() {
  const fs::path folder = testing::TestFolder() / "game";
  fs::remove_all(folder);
  fs::create_directories(folder / data::kFolder);
  fs::copy_file(SIXSHOT_PROGRAM, folder / "sixshot");
  for (const char* picture : {data::kBackdropFile, data::kSpritesFile}) {
    fs::create_symlink(fs::path(SIXSHOT_DATA_DIR) / picture, folder / data::kFolder / picture);
  }
  const auto write = [&](const char* name, const Bytes& bytes) {
    std::ofstream(folder / data::kFolder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  };
  write(data::kMusicFile,
        testing::EncodeOgg(testing::Tone(88200, 2, 44100, kMusicHz, 6000), 2, 44100));
  write(data::kShootSoundFile, MonoWav(testing::Tone(4410, 1, 44100, kShootHz, 8000)));
  write(data::kExplodeSoundFile, MonoWav(std::vector<int16_t>(441, 0)));
  write(data::kCollectSoundFile, MonoWav(std::vector<int16_t>(441, 0)));
  return folder;
}

// The sanitizer builds see faults of libraries built without them: races
// between the software OpenGL driver's threads, blocks that the window
// system's libraries keep until exit. Races there are set aside and leaks are
// not looked for (the audio layer's own are, in its in-process tests); the
// program itself stays checked.
std::string WriteSuppressions(const fs::path& folder, const std::string& tool,
                              const std::string& lines) {
  const fs::path path = folder / (tool + "_suppressions.txt");
  std::ofstream(path) << lines;
  return path.string();
}

size_t CapturedFrames(const fs::path& capture) {
  std::error_code error;
  const auto size = fs::file_size(capture, error);
  return error ? 0 : size / kCaptureFrameBytes;
}

std::vector<int16_t> ReadCapture(const fs::path& capture) {
  std::ifstream in(capture, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

bool LastSecondIsNotSilent(const fs::path& capture) {
  const std::vector<int16_t> samples = ReadCapture(capture);
  const size_t from = samples.size() > 2 * kCaptureRate ? samples.size() - 2 * kCaptureRate : 0;
  return std::any_of(samples.begin() + static_cast<long>(from), samples.end(),
                     [](int16_t s) { return s != 0; });
}

// The levels are the player's settings: as made by default; with the music
// at 0 and the effects at 10 (and the prompt answered by the settings), the
// music is silent and the shoot sound as loud as ever.
TEST(ProgramSound, MusicPlaysFromStartUpAndFireAddsTheShootSoundAtTheChosenLevels) {
  if (!XvfbAvailable() || !OnPath("xdotool")) {
    GTEST_SKIP() << "needs Xvfb and xdotool";
  }
  const struct {
    const char* name;
    const char* settings;  // none when empty
    bool music_heard;
  } cases[] = {
      {"every level as made", "", true},
      {"music 0, effects 10",
       "sixshot-settings = 1\nmusic-volume = 0\neffects-volume = 10\nfull-screen = never\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = MakeGameFolder();
    const fs::path capture = folder / "output.raw";
    if (c.settings[0] != '\0') {
      fs::create_directories(folder / "config" / "sixshot");
      std::ofstream(folder / "config" / "sixshot" / "settings.conf") << c.settings;
    }
    XvfbServer server;
    std::string server_error;
    ASSERT_TRUE(server.Start(800, 600, server_error)) << server_error;
    const std::string& display = server.display_name();

    const fs::path game_errors = folder / "stderr.txt";
    ChildProcess game;
    ASSERT_TRUE(game.Start(
        {(folder / "sixshot").string()},
        {"DISPLAY=" + display, "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture.string(),
         "XDG_CONFIG_HOME=" + (folder / "config").string(),
         "TSAN_OPTIONS=suppressions=" +
             WriteSuppressions(folder, "tsan", "race:swrast_dri.so\nrace:libgallium\n"),
         "ASAN_OPTIONS=detect_leaks=0"},
        "", game_errors.string()));
    ASSERT_EQ(
        Xdotool(display, {"search", "--sync", "--name", "^Sixshot$", "windowfocus", "--sync"}), 0);
    if (c.music_heard) {
      // Windowed. A key pressed while the window is still settling can be
      // lost, so N is pressed until the music is heard.
      bool music_started = false;
      for (int attempt = 0; attempt < 10 && !music_started; ++attempt) {
        ASSERT_EQ(Xdotool(display, {"key", "n"}), 0);
        std::this_thread::sleep_for(1000ms);
        music_started = LastSecondIsNotSilent(capture);
      }
      ASSERT_TRUE(music_started) << "no sound after the display-mode choice";
    } else {
      std::this_thread::sleep_for(1500ms);  // the settings answered: the title is up
    }
    // The title, then play: fire is pressed once the status line shows a game
    // (the title takes no fire, and on a busy machine the game's first frames
    // can come a while after Enter; an Enter lost while the window settles is
    // pressed again).
    XConnection x;
    ASSERT_TRUE(x.Open(display));
    const unsigned long window = x.FindWindow("Sixshot", 10000);
    ASSERT_NE(window, 0u);
    Screenshot shot;
    bool playing = false;
    for (int attempt = 0; attempt < 3 && !playing; ++attempt) {
      ASSERT_EQ(Xdotool(display, {"key", "Return"}), 0);
      playing = x.WaitForCapture(
          window,
          [](const Screenshot& s) {
            return ShowsStatus(s, "SCORE: [0-9]+", "LIVES: 3", "LEVEL: 1");
          },
          shot, 10000);
    }
    ASSERT_TRUE(playing) << "no game after Enter; status: " << StatusOf(shot);
    const size_t fire_from = CapturedFrames(capture);
    ASSERT_EQ(Xdotool(display, {"keydown", "space"}), 0);
    std::this_thread::sleep_for(1200ms);
    ASSERT_EQ(Xdotool(display, {"keyup", "space"}), 0);
    const size_t fire_to = CapturedFrames(capture);
    ASSERT_EQ(Xdotool(display, {"key", "Escape"}), 0);
    int status = -1;
    EXPECT_TRUE(game.WaitForExit(10000, status)) << "still running 10 s after Escape";
    EXPECT_EQ(status, 0);
    std::ifstream errors(game_errors);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), {}), "");

    const std::vector<int16_t> samples = ReadCapture(capture);
    const size_t half_second = kCaptureRate / 2;
    ASSERT_GT(fire_from, half_second);
    ASSERT_GT(fire_to, fire_from + half_second);
    ASSERT_GE(samples.size() / 2, fire_to);

    // Before the fire key: the music alone (or nothing).
    const size_t before = fire_from - half_second;
    const double music_before = ToneAmplitude(samples, before, half_second, kMusicHz);
    EXPECT_LT(ToneAmplitude(samples, before, half_second, kShootHz), 100);
    // While it is held: the music and the shoot sound of every volley.
    const size_t held = fire_to - fire_from;
    const double music_held = ToneAmplitude(samples, fire_from, held, kMusicHz);
    EXPECT_GT(ToneAmplitude(samples, fire_from, held, kShootHz), 500);
    if (c.music_heard) {
      EXPECT_GT(music_before, 3000);
      EXPECT_GT(music_held, 3000);
    } else {
      EXPECT_LT(music_before, 100);
      EXPECT_LT(music_held, 100);
    }
  }
}

}  // namespace
}  // namespace sixshot::audio

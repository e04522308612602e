// Bad data files tried against the real program in a private X server. A bad
// picture stops start-up with exit status 1 and one line naming the file and the
// fault, leaving no window behind (how soon is no test's business: the machine is shared). A bad
// sound leaves the game running without that sound, with one warning line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/test_folder.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

using testkit::PrintTo;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef SIXSHOT_SANITIZED_PROGRAM
constexpr int kEndMs = 6000;  // a sanitized program checks for leaks on its way out
#else
constexpr int kEndMs = 1000;
#endif

// Whether the child has ended, leaving its status for WaitForExit to collect.
bool Exited(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A PNG whose header claims width x height pixels, with a few bytes of data.
std::string PngClaiming(uint32_t width, uint32_t height) {
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  auto chunk = [&](const std::string& kind, const std::string& body) {
    const std::string typed = kind + body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()));
    return be32(uint32_t(body.size())) + typed + be32(uint32_t(crc));
  };
  const std::string ihdr = be32(width) + be32(height) + std::string{8, 2, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", "x") +
         chunk("IEND", "");
}

// A valid PNG of the given size, all one colour (RGB, 8 bits).
std::string PlainPng(uint32_t width, uint32_t height) {
  std::string raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw += '\0';
    raw += std::string(size_t(width) * 3, '\x20');
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  packed.resize(size);
  std::string png = PngClaiming(width, height);
  // Replace the stand-in data chunk with the real one.
  const size_t idat = png.find("IDAT") - 4;
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const std::string typed = "IDAT" + packed;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()));
  return png.substr(0, idat) + be32(uint32_t(packed.size())) + typed + be32(uint32_t(crc)) +
         png.substr(png.find("IEND") - 4);
}

enum class Fault { kMissing, kEmpty, kTruncated, kCorrupted, kDirectory, kUnreadable, kCustom };

struct Case {
  const char* name;
  const char* file;  // under data/
  Fault fault;
  std::string custom;   // the file's bytes for kCustom
  const char* message;  // what the one line must contain besides the file name
};
class BadData : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
    std::string error;
    ASSERT_TRUE(server_.Start(800, 600, error)) << error;
    ASSERT_TRUE(x_.Open(server_.display_name()));
    folder_ = FreshTestFolder("sixshot_bad");
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::copy(SIXSHOT_DATA_DIR, folder_ / "data", fs::copy_options::recursive);
    fs::copy_file(SIXSHOT_PROGRAM, folder_ / "sixshot");
  }

  void TearDown() override {
    game_.Kill();
    if (!folder_.empty()) {
      fs::permissions(folder_ / "data", fs::perms::owner_all, fs::perm_options::add);
      fs::remove_all(folder_);
    }
  }

  void Spoil(const Case& c) {
    const fs::path path = folder_ / "data" / c.file;
    const std::string good = ReadFile(path);
    switch (c.fault) {
      case Fault::kMissing:
        fs::remove(path);
        break;
      case Fault::kEmpty:
        WriteFile(path, "");
        break;
      case Fault::kTruncated:
        WriteFile(path, good.substr(0, good.size() / 3));
        break;
      case Fault::kCorrupted: {
        std::string bad = good;
        for (size_t i = 16; i < bad.size(); i += 97) bad[i] = char(bad[i] ^ 0x5a);
        WriteFile(path, bad);
        break;
      }
      case Fault::kDirectory:
        fs::remove(path);
        fs::create_directory(path);
        break;
      case Fault::kUnreadable:
        chmod(path.c_str(), 0);
        break;
      case Fault::kCustom:
        WriteFile(path, c.custom);
        break;
    }
  }

  // Starts the program and answers its prompt with N; returns the moment of the answer.
  // As root a file is readable whatever its permissions, so the program then
  // runs as nobody: the fault it meets is the one a player's account meets.
  void Launch(bool as_nobody) {
    std::vector<std::string> argv = {(folder_ / "sixshot").string()};
    if (as_nobody) {
      argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    ASSERT_TRUE(game_.Start(argv, {"DISPLAY=" + server_.display_name(), "SDL_AUDIODRIVER=dummy"},
                            "", (folder_ / "err.txt").string()));
    window_ = x_.FindWindow("Sixshot", 15000);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << ReadFile(folder_ / "err.txt");
    // Keys pressed before the display opened would not count: wait until the
    // prompt's white text is on the screen.
    ASSERT_TRUE(WaitFor([&] {
      const Screenshot shot = x_.Capture(window_);
      return shot.width >= 130 && shot.Count(9, 9, 121, 25, {255, 255, 255}) > 0;
    })) << "no prompt";
    Xdotool(server_.display_name(), {"windowfocus", std::to_string(window_)});
  }

  // Answers the prompt with N, again if a press is lost while the window
  // settles, until `answered` holds. Returns the moment of the last press.
  Clock::time_point AnswerWindowed(const std::function<bool()>& answered) {
    Clock::time_point pressed;
    for (int attempt = 0; attempt < 5; ++attempt) {
      Xdotool(server_.display_name(), {"key", "n"});
      pressed = Clock::now();
      if (WaitFor(answered, 2000 + kEndMs)) break;
    }
    return pressed;
  }

  static bool WaitFor(const std::function<bool()>& ok, int timeout_ms = 15000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!ok()) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The title picture shows: far more than the prompt's few pixels are lit.
  bool TitleShows() {
    const Screenshot shot = x_.Capture(window_);
    return shot.width >= 640 && shot.height >= 480 &&
           shot.width * shot.height - shot.Count(0, 0, 640, 480, {0, 0, 0}) > 100000;
  }

  // Exactly one line of the program's own on standard error, naming the file.
  void ExpectOneLineNaming(const Case& c) {
    const std::vector<std::string> lines = OurLines();
    ASSERT_EQ(lines.size(), 1u) << ReadFile(folder_ / "err.txt");
    EXPECT_NE(lines[0].find(std::string("data/") + c.file), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
  }

  std::vector<std::string> OurLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(folder_ / "err.txt"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("sixshot:", 0) == 0 || line.rfind("warning:", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  XvfbServer server_;
  XConnection x_;
  ChildProcess game_;
  fs::path folder_;
  unsigned long window_ = 0;
};

class BadPicture : public BadData {};
class BadSound : public BadData {};

TEST_P(BadPicture, StopsWithStatus1AndOneLine) {
  const Case& c = GetParam();
  Spoil(c);
  Launch(c.fault == Fault::kUnreadable && geteuid() == 0);
  int status = -1;
  AnswerWindowed([&] { return Exited(game_.pid()); });
  ASSERT_TRUE(game_.WaitForExit(kEndMs + 5000, status)) << "still running";
  EXPECT_EQ(status, 1);
  ExpectOneLineNaming(c);
  EXPECT_FALSE(x_.WindowExists(window_));
}

TEST_P(BadSound, PlaysOnWithoutItAfterOneWarning) {
  const Case& c = GetParam();
  Spoil(c);
  Launch(c.fault == Fault::kUnreadable && geteuid() == 0);
  AnswerWindowed([&] { return TitleShows(); });
  ASSERT_TRUE(TitleShows()) << ReadFile(folder_ / "err.txt");
  // Start a game and fire: the game runs on without the sound.
  Xdotool(server_.display_name(), {"key", "Return"});
  Xdotool(server_.display_name(), {"keydown", "space"});
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  Xdotool(server_.display_name(), {"keyup", "space"});
  EXPECT_TRUE(game_.running()) << ReadFile(folder_ / "err.txt");
  Xdotool(server_.display_name(), {"key", "Escape"});
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(kEndMs + 5000, status));
  EXPECT_EQ(status, 0);
  ExpectOneLineNaming(c);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPicture,
    ::testing::Values(
        Case{"BackdropMissing", "gb.png", Fault::kMissing, "", "cannot open"},
        Case{"SpritesMissing", "gs.png", Fault::kMissing, "", "cannot open"},
        Case{"BackdropEmpty", "gb.png", Fault::kEmpty, "", ""},
        Case{"SpritesEmpty", "gs.png", Fault::kEmpty, "", ""},
        Case{"BackdropTruncated", "gb.png", Fault::kTruncated, "", ""},
        Case{"SpritesTruncated", "gs.png", Fault::kTruncated, "", ""},
        Case{"BackdropCorrupted", "gb.png", Fault::kCorrupted, "", ""},
        Case{"SpritesCorrupted", "gs.png", Fault::kCorrupted, "", ""},
        Case{"BackdropTooFewCells", "gb.png", Fault::kCustom, PlainPng(640, 1920), "cells"},
        Case{"SpritesTooFewCells", "gs.png", Fault::kCustom, PlainPng(512, 128), "cells"},
        Case{"BackdropClaimsHugeSize", "gb.png", Fault::kCustom, PngClaiming(100000, 100000), ""},
        Case{"SpritesClaimsHugeSize", "gs.png", Fault::kCustom, PngClaiming(100000, 100000), ""},
        Case{"BackdropIsADirectory", "gb.png", Fault::kDirectory, "", ""},
        Case{"SpritesUnreadable", "gs.png", Fault::kUnreadable, "", ""}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Sounds, BadSound,
    ::testing::Values(
        Case{"ExplosionMissing", "se.wav", Fault::kMissing, "", ""},
        Case{"ShootEmpty", "ss.wav", Fault::kEmpty, "", ""},
        Case{"ShootTruncated", "ss.wav", Fault::kCustom, std::string("RIFF\x24\x00\x00", 7), ""},
        Case{"CollectCorrupted", "sc.wav", Fault::kCorrupted, "", ""},
        Case{"ExplosionIsADirectory", "se.wav", Fault::kDirectory, "", ""},
        Case{"MusicTruncatedHeader", "sbg.ogg", Fault::kCustom, std::string("OggS\0\0", 6), ""},
        Case{"MusicCorrupted", "sbg.ogg", Fault::kCorrupted, "", ""},
        Case{"MusicUnreadable", "sbg.ogg", Fault::kUnreadable, "", ""}),
    CaseName);

}  // namespace
}  // namespace sixshot::testing

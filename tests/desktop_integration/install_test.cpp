// The installed copy: `cmake --install` into a fresh prefix lays out the
// program with its data, the launcher, the menu entry and the icon, and the
// launcher on the PATH starts the game from an unrelated working directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "tests/support/screen_text.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartMs = 15000;  // generous: sanitizer builds start slowly
constexpr const char* kDataFiles[] = {"gb.png", "gs.png",  "se.wav",  "ss.wav",
                                      "sc.wav", "sbg.ogg", "icon.png"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Executable(const fs::path& path) {
  return fs::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

// The key=value lines of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const fs::path& path) {
  std::map<std::string, std::string> entry;
  std::istringstream lines(ReadFile(path));
  std::string line, group;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line;
    } else if (group == "[Desktop Entry]" && line.find('=') != std::string::npos) {
      entry[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return entry;
}

class InstalledCopy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::path(::testing::TempDir()) /
                         ("sixshot_install_" + std::to_string(getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "elsewhere");
    const std::string command = std::string("\"") + SIXSHOT_CMAKE + "\" --install \"" +
                                SIXSHOT_BUILD_DIR + "\" --prefix \"" + Prefix().string() +
                                "\" > \"" + (*root_ / "install.log").string() + "\" 2>&1";
    install_status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << ReadFile(*root_ / "install.log"); }

  static fs::path Prefix() { return *root_ / "prefix"; }

  static fs::path* root_;
  static int install_status_;
};
fs::path* InstalledCopy::root_ = nullptr;
int InstalledCopy::install_status_ = -1;

TEST_F(InstalledCopy, KeepsTheProgramAndItsDataTogether) {
  const fs::path home = Prefix() / "lib" / "sixshot";
  EXPECT_TRUE(Executable(home / "sixshot"));
  EXPECT_TRUE(Executable(Prefix() / "bin" / "sixshot")) << "the launcher on the PATH";
  for (const char* name : kDataFiles) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(home / "data" / name));
    EXPECT_TRUE(ReadFile(home / "data" / name) ==
                ReadFile(fs::path(SIXSHOT_SOURCE_DIR) / "data" / name));
  }
}

TEST_F(InstalledCopy, HasAMenuEntryAndTheShipAsItsIcon) {
  const auto entry = DesktopEntry(Prefix() / "share" / "applications" / "sixshot.desktop");
  const std::map<std::string, std::string> expected = {
      {"Type", "Application"}, {"Name", "Sixshot"},   {"Exec", "sixshot"},
      {"Icon", "sixshot"},     {"Terminal", "false"}, {"Categories", "Game;ArcadeGame;"},
  };
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(entry.count(key) ? entry.at(key) : "(missing)", value) << key;
  }
  // Exec and Icon name what the prefix holds: the launcher, and an icon of
  // the size its folder says.
  EXPECT_TRUE(Executable(Prefix() / "bin" / "sixshot"));
  const fs::path icon = Prefix() / "share/icons/hicolor/128x128/apps/sixshot.png";
  const std::string png = ReadFile(icon);
  ASSERT_GE(png.size(), 24u) << icon;
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 128u);
  EXPECT_EQ(be32(20), 128u);
}

// What xprop says of a window's icon, as the X server holds it.
std::string WindowIcon(const std::string& display, unsigned long window) {
  const std::string command =
      "DISPLAY=" + display + " xprop -id " + std::to_string(window) + " _NET_WM_ICON 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  char chunk[4096];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr && text.size() < 1000) text += chunk;
  pclose(pipe);
  return text;
}

TEST_F(InstalledCopy, StartsFromAnyWorkingDirectoryThroughTheLauncher) {
  if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
  XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start(1024, 768, error)) << error;
  XConnection x;
  ASSERT_TRUE(x.Open(server.display_name()));

  // Found by name on the PATH, started in a folder without data/.
  const fs::path elsewhere = *root_ / "elsewhere";
  const std::string path = (Prefix() / "bin").string() + ":" + std::getenv("PATH");
  ChildProcess game;
  ASSERT_TRUE(game.Start({"/bin/sh", "-c", "cd \"" + elsewhere.string() + "\" && exec sixshot"},
                         {"DISPLAY=" + server.display_name(), "PATH=" + path}, "",
                         (*root_ / "err.txt").string()));
  const unsigned long window = x.FindWindow("Sixshot", kStartMs);
  ASSERT_NE(window, 0u) << "no window titled Sixshot; stderr: " << ReadFile(*root_ / "err.txt");
  const std::string icon = WindowIcon(server.display_name(), window);
  EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon.substr(0, 200);
  ASSERT_EQ(Xdotool(server.display_name(), {"windowfocus", std::to_string(window)}), 0);

  auto wait_for = [&](const std::function<bool(const Screenshot&)>& ok) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    do {
      const Screenshot shot = x.Capture(window);
      if (shot.width > 0 && ok(shot)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (Clock::now() < deadline);
    return false;
  };
  EXPECT_TRUE(
      wait_for([](const Screenshot& s) { return ReadText(s, 9, 9, 1, 14) == "FULLSCREEN Y/N"; }));

  // The title's status line shows only once the pictures have loaded from
  // the data folder beside the installed program.
  ASSERT_EQ(Xdotool(server.display_name(), {"key", "n"}), 0);
  EXPECT_TRUE(wait_for([](const Screenshot& s) {
    return ReadText(s, 145, 2, 3, 16) == "SCORE: 0";
  })) << "stderr: "
      << ReadFile(*root_ / "err.txt");

  ASSERT_EQ(Xdotool(server.display_name(), {"key", "Escape"}), 0);
  int status = -1;
  ASSERT_TRUE(game.WaitForExit(10000, status));
  EXPECT_EQ(status, 0) << ReadFile(*root_ / "err.txt");
}

}  // namespace
}  // namespace sixshot::testing

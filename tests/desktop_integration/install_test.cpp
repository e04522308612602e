// The installed copy: `cmake --install` into a fresh prefix lays out the
// program with its data, the launcher, a valid menu entry and the icons, and
// the launcher on the PATH starts the game from an unrelated working directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "actors/assets.h"
#include "tests/support/title_run.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartMs = 15000;  // generous: sanitizer builds start slowly
// The data the installed program needs, each compared byte for byte with the copy in the source
// tree.
constexpr const char* kDataFiles[] = {
    data::kBackdropFile,     data::kSpritesFile, data::kExplodeSoundFile, data::kShootSoundFile,
    data::kCollectSoundFile, data::kMusicFile,   data::kIconFile};

// A regular file this process may execute, as X_OK is checked against its own user.
bool Executable(const fs::path& path) {
  return fs::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

class InstalledCopy : public ::testing::Test {
 protected:
  // cmake runs once for the whole suite; its raw status is kept so each test's SetUp fails with
  // the install log rather than the suite aborting. root_ is cleared first so files left by an
  // earlier run with the same process id can't pass the checks.
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::path(::testing::TempDir()) /
                         ("sixshot_install_" + std::to_string(getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "elsewhere");
    const std::string command = std::string("\"") + SIXSHOT_CMAKE + "\" --install \"" +
                                SIXSHOT_BUILD_DIR + "\" --prefix \"" + Prefix().string() +
                                "\" > \"" + (*root_ / "install.log").string() + "\" 2>&1";
    // std::system gives a wait status, which is zero only when the shell exited normally with
    // status 0.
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

TEST_F(InstalledCopy, HasAValidMenuEntryAndTheShipInEveryIconSize) {
  const fs::path entry = Prefix() / "share" / "applications" / "sixshot.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  if (OnPath("desktop-file-validate")) {
    const std::string log = (*root_ / "validate.log").string();
    const std::string command =
        "desktop-file-validate \"" + entry.string() + "\" > \"" + log + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
    // A zero exit is not enough: any hint or warning printed into the log fails too.
    EXPECT_EQ(ReadFile(log), "") << "no hints or warnings either";
  }
  // Exec and Icon name what the prefix holds: the launcher, and the icon in
  // each size the theme's folders say.
  const std::string text = ReadFile(entry);
  // The newlines on both sides make the match a whole line, so a longer Exec line would not pass.
  EXPECT_NE(text.find("\nExec=sixshot\n"), std::string::npos);
  EXPECT_NE(text.find("\nIcon=sixshot\n"), std::string::npos);
  EXPECT_TRUE(Executable(Prefix() / "bin" / "sixshot"));
  for (const uint32_t size : {32u, 48u, 64u, 128u, 256u}) {
    const std::string side = std::to_string(size);
    const fs::path icon =
        Prefix() / "share/icons/hicolor" / (side + "x" + side) / "apps" / "sixshot.png";
    SCOPED_TRACE(icon.string());
    const std::string png = ReadFile(icon);
    // 24 bytes reach the end of the height field: an 8-byte signature, the IHDR chunk's 4-byte
    // length and 4-byte type, then 4 bytes of width and 4 of height.
    ASSERT_GE(png.size(), 24u);
    // Byte 0 of the PNG signature is not text; bytes 1 to 3 spell PNG.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
      return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
             (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    // Width at offset 16 and height at 20, big-endian; a 32-pixel icon holds 00 00 00 20 there,
    // which be32 reads as 32.
    EXPECT_EQ(be32(16), size);
    EXPECT_EQ(be32(20), size);
  }
}

// What xprop says of a window's icon, as the X server holds it.
std::string WindowIcon(const std::string& display, unsigned long window) {
  const std::string command =
      "DISPLAY=" + display + " xprop -id " + std::to_string(window) + " _NET_WM_ICON 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // On failure the empty text fails the icon check in the test.
  if (pipe == nullptr) return "";
  std::string text;
  char chunk[4096];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr && text.size() < 1000) text += chunk;
  pclose(pipe);
  return text;
}

TEST_F(InstalledCopy, StartsFromAnyWorkingDirectoryThroughTheLauncher) {
  if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
  // Found by name on the PATH, started in a folder without data/.
  const fs::path elsewhere = *root_ / "elsewhere";
  TitleRun run;
  run.argv = {"/bin/sh", "-c", "cd \"" + elsewhere.string() + "\" && exec sixshot"};
  run.env = {"PATH=" + (Prefix() / "bin").string() + ":" + std::getenv("PATH")};
  run.stderr_path = (*root_ / "err.txt").string();
  run.start_ms = kStartMs;
  std::string icon;
  // Called with the display and the window's id once the game's window is up, so the icon is read
  // while the game runs.
  run.on_window = [&](const std::string& display, unsigned long window) {
    icon = WindowIcon(display, window);
  };
  EXPECT_EQ(PlayToTheTitleAndQuit(run), "");
  // xprop names each icon the window holds by its size; a 128 by 128 one must be among them.
  EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon.substr(0, 200);
}

}  // namespace
}  // namespace sixshot::testing

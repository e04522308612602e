// The Debian packages as players and hosts get them (built as `make deb` builds
// them by the test deb_package_build): they pass lintian without errors,
// install with apt, the game starts from its menu entry's command on the PATH
// and the board's server answers, and `apt remove` leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/title_run.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDeb = SIXSHOT_DEB;
const fs::path kBoardDeb = SIXSHOT_BOARD_DEB;

// What the package puts on the system, and so what removing it takes away.
const char* const kInstalled[] = {
    "/usr/games/sixshot",
    "/usr/lib/sixshot/sixshot",
    "/usr/lib/sixshot/data/gb.png",
    "/usr/share/applications/sixshot.desktop",
    "/usr/share/metainfo/org.example.sixshot.metainfo.xml",
    "/usr/share/man/man6/sixshot.6.gz",
    "/usr/share/doc/sixshot/copyright",
    "/usr/share/icons/hicolor/32x32/apps/sixshot.png",
    "/usr/share/icons/hicolor/256x256/apps/sixshot.png",
};

// Runs a shell command with its output in a log; returns the exit status.
int RunShell(const std::string& command, const fs::path& log) {
  const std::string line = "(" + command + ") > \"" + log.string() + "\" 2>&1";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DebPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / ("sixshot_deb_" + std::to_string(getpid())));
    fs::create_directories(*folder_);
    if (getuid() != 0) {
      skip_ = "installing a package needs root";
    } else if (!OnPath("apt-get") || !OnPath("dpkg")) {
      skip_ = "no apt on this machine";
    } else if (RunShell("dpkg -s sixshot", *folder_ / "dpkg.log") == 0 ||
               RunShell("dpkg -s sixshot-board", *folder_ / "dpkg.log") == 0) {
      skip_ = "a sixshot package is installed here already; not touching it";
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_TRUE(fs::is_regular_file(kDeb)) << kDeb;
    ASSERT_TRUE(fs::is_regular_file(kBoardDeb)) << kBoardDeb;
  }

  static fs::path* folder_;
  static std::string skip_;
};
fs::path* DebPackage::folder_ = nullptr;
std::string DebPackage::skip_;

TEST_F(DebPackage, LintianFindsNoErrors) {
  if (!OnPath("lintian")) GTEST_SKIP() << "no lintian on this machine";
  const fs::path log = *folder_ / "lintian.log";
  EXPECT_EQ(RunShell("lintian --fail-on error \"" + kDeb.string() + "\"", log), 0) << ReadFile(log);
  EXPECT_EQ(RunShell("lintian --fail-on error \"" + kBoardDeb.string() + "\"", log), 0)
      << ReadFile(log);
}

TEST_F(DebPackage, TheBoardsServerInstallsAnswersAndRemovesWithoutATrace) {
  const fs::path log = *folder_ / "board.log";
  ASSERT_EQ(
      RunShell("apt-get install -y --no-install-recommends \"" + kBoardDeb.string() + "\"", log), 0)
      << ReadFile(log);
  const char* const installed[] = {"/usr/bin/sixshot-board",
                                   "/usr/share/doc/sixshot-board/copyright",
                                   "/usr/share/man/man1/sixshot-board.1.gz",
                                   "/usr/share/doc/sixshot-board/examples/sixshot-board.service"};
  for (const char* path : installed) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(RunShell("cd / && sixshot-board --version | grep -q '^sixshot-board '", log), 0)
      << ReadFile(log);
  ASSERT_EQ(RunShell("apt-get remove -y sixshot-board", log), 0) << ReadFile(log);
  for (const char* path : installed) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists("/usr/share/doc/sixshot-board"));
}

TEST_F(DebPackage, InstallsStartsFromItsMenuEntryAndRemovesWithoutATrace) {
  const fs::path log = *folder_ / "apt.log";
  ASSERT_EQ(RunShell("apt-get install -y --no-install-recommends \"" + kDeb.string() + "\"", log),
            0)
      << ReadFile(log);
  for (const char* path : kInstalled) EXPECT_TRUE(fs::exists(path)) << path;

  // The metadata software centres read, and the menu entry, as installed.
  if (OnPath("appstreamcli")) {
    EXPECT_EQ(RunShell("appstreamcli validate --no-net "
                       "/usr/share/metainfo/org.example.sixshot.metainfo.xml",
                       log),
              0)
        << ReadFile(log);
  }
  if (OnPath("desktop-file-validate")) {
    EXPECT_EQ(RunShell("desktop-file-validate /usr/share/applications/sixshot.desktop", log), 0)
        << ReadFile(log);
  }

  // The menu entry's command, found on Debian's PATH from an unrelated folder.
  TitleRun run;
  run.argv = {"/bin/sh", "-c", "cd / && exec sixshot"};
  run.env = {"PATH=/usr/local/bin:/usr/bin:/bin:/usr/games"};
  run.stderr_path = (*folder_ / "err.txt").string();
  EXPECT_EQ(PlayToTheTitleAndQuit(run), "");

  ASSERT_EQ(RunShell("apt-get remove -y sixshot", log), 0) << ReadFile(log);
  for (const char* path : kInstalled) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists("/usr/lib/sixshot"));
  EXPECT_FALSE(fs::exists("/usr/share/doc/sixshot"));
}

}  // namespace
}  // namespace sixshot::testing

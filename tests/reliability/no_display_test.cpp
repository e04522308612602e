// The real program started where there is no display to open a window on: it
// says so in one line and ends with status 1 instead of waiting unseen at its
// first prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;

#ifdef SIXSHOT_SANITIZED_PROGRAM
constexpr int kEndMs = 15000;  // a sanitized program checks for leaks on its way out
#else
constexpr int kEndMs = 5000;
#endif

TEST(NoDisplay, TheProgramSaysSoAndEnds) {
  const struct {
    const char* name;
    std::vector<std::string> env;
    bool whole_output;  // nothing else is printed (else SDL's libraries may speak too)
    std::string line;
  } cases[] = {
      {"no display variable",
       {},
       true,
       "sixshot: no display to open a window on "
       "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
      {"an X display that does not answer",
       {"DISPLAY=:987"},
       false,
       "sixshot: no display to open a window on (cannot reach DISPLAY=:987)\n"},
  };
  // Children inherit this test's environment, less what is taken out here.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  const fs::path dir =
      fs::temp_directory_path() / ("sixshot_no_display_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path err = dir / "stderr.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> env = c.env;
    env.push_back("SDL_AUDIODRIVER=dummy");
    ChildProcess game;
    ASSERT_TRUE(game.Start({SIXSHOT_PROGRAM}, env, "", err.string()));
    int status = -1;
    ASSERT_TRUE(game.WaitForExit(kEndMs, status)) << "still running: waiting unseen";
    EXPECT_EQ(status, 1);
    const std::string output = ReadFile(err);
    if (c.whole_output) {
      EXPECT_EQ(output, c.line);
    } else {
      EXPECT_NE(output.find(c.line), std::string::npos) << output;
    }
  }
  fs::remove_all(dir);
}

TEST(NoDisplay, ADriverTheUserChoseIsKept) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ChildProcess game;
  ASSERT_TRUE(game.Start({SIXSHOT_PROGRAM}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                         "", ""));
  int status = -1;
  EXPECT_FALSE(game.WaitForExit(1500, status)) << "ended with status " << status;
  // The destructor ends the game still waiting at its prompt.
}

}  // namespace
}  // namespace sixshot::testing

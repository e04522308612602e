// The first steps of a game with the real program, as a player takes them:
// started under a private Xvfb, the prompt answered with N, the title with its
// status line shown once the pictures have loaded, then Escape.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sixshot::testing {

struct TitleRun {
  std::vector<std::string> argv;  // the command, looked up on the PATH
  std::vector<std::string> env;   // extra NAME=value; DISPLAY is added
  std::string stderr_path;        // where the program's standard error goes
  int start_ms = 15000;           // for the window to appear
  // Called once the window is found, before any key is sent.
  std::function<void(const std::string& display, unsigned long window)> on_window;
};

// Empty on success (the prompt shown, "SCORE: 0" on the title after N, exit
// status 0 after Escape), otherwise what went wrong, with the program's stderr.
std::string PlayToTheTitleAndQuit(const TitleRun& run);

}  // namespace sixshot::testing

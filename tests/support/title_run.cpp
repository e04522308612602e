/*
 * Runs the program under a private 1024x768 Xvfb server, answers the full-screen prompt with N,
 * waits for the title's score line, presses Escape and expects exit status 0. It returns "" on
 * success and a message otherwise; once the child has started, each message also carries its
 * standard error. The server, connection and child are locals, destroyed in reverse order on every
 * return, so a child still running is killed before the server goes.
 */
#include "tests/support/title_run.h"

#include "tests/support/screen_text.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {

std::string PlayToTheTitleAndQuit(const TitleRun& run) {
  if (!XvfbAvailable()) return "no Xvfb on this machine";
  XvfbServer server;
  std::string error;
  if (!server.Start(1024, 768, error)) return error;
  XConnection x;
  if (!x.Open(server.display_name())) return "cannot connect to the private X server";

  std::vector<std::string> env = run.env;
  // DISPLAY points the child at the private server, after the run's own variables.
  env.push_back("DISPLAY=" + server.display_name());
  ChildProcess game;
  if (!game.Start(run.argv, env, "", run.stderr_path)) return "cannot start " + run.argv[0];
  auto failed = [&](const std::string& what) {
    return what + "; stderr: " + ReadFile(run.stderr_path);
  };
  // FindWindow waits up to run.start_ms and gives 0 when no such window appears.
  const unsigned long window = x.FindWindow("Sixshot", run.start_ms);
  if (window == 0) return failed("no window titled Sixshot");
  // The hook runs before the window is focused, so a test can act on it first.
  if (run.on_window) run.on_window(server.display_name(), window);
  // xdotool key presses go to the focused window, so focusing must succeed before any key is sent.
  if (Xdotool(server.display_name(), {"windowfocus", std::to_string(window)}) != 0) {
    return failed("cannot focus the window");
  }

  auto shows = [&](int left, int top, int scale_y, int cells, const std::string& text) {
    Screenshot shot;
    // Captures are polled for up to 10 s until the cells read as the text; the last capture is not
    // used.
    return x.WaitForCapture(
        window, [&](const Screenshot& s) { return ReadText(s, left, top, scale_y, cells) == text; },
        shot, 10000);
  };
  // The prompt is unscaled, 14 cells from (9, 9).
  if (!shows(9, 9, 1, 14, "FULLSCREEN Y/N")) return failed("no prompt on the screen");
  // The title's status line shows only once the pictures have loaded.
  if (Xdotool(server.display_name(), {"key", "n"}) != 0) return failed("xdotool failed");
  if (!shows(145, 2, 3, 16, "SCORE: 0")) return failed("no title after N");

  if (Xdotool(server.display_name(), {"key", "Escape"}) != 0) return failed("xdotool failed");
  int status = -1;
  // WaitForExit reports 128 + signal for a child ended by a signal, so a crash shows here as a
  // non-zero status.
  if (!game.WaitForExit(10000, status)) return failed("still running 10 s after Escape");
  if (status != 0) return failed("exit status " + std::to_string(status));
  return "";
}

}  // namespace sixshot::testing

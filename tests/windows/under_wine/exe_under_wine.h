// The fixture of the tests that run sixshot.exe under Wine in a private X
// server: the server, a folder of the test's own (its name outside ASCII)
// holding the exe and its data folder, the prefix, and the program's process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "actors/assets.h"
#include "tests/support/child_process.h"
#include "tests/support/placeholder_art.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_folder.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr int kStartMs = 60000;  // Wine's first start in a prefix is slow
inline constexpr int kScreenWidth = 640 + 64, kScreenHeight = 480 + 64;

// The exe to test: SIXSHOT_WINDOWS_PROGRAM when set, else the windows preset's.
inline fs::path WindowsProgram() {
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

  // What Wine runs in: the test's X server and prefix. SDL's own Windows
  // audio output fails under Wine: no device, or the disk driver.
  std::vector<std::string> Environment(const std::vector<std::string>& audio = {
                                           "SDL_AUDIODRIVER=dummy"}) const {
    std::vector<std::string> env = {"DISPLAY=" + server_.display_name(), "WINEPREFIX=" + Prefix(),
                                    "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
    env.insert(env.end(), audio.begin(), audio.end());
    return env;
  }

  // Starts the program from another folder (`command`: wine sixshot.exe when
  // empty) and waits for its prompt.
  void Launch(const std::vector<std::string>& audio = {"SDL_AUDIODRIVER=dummy"},
              const std::vector<std::string>& command = {}) {
    const auto started = Clock::now();
    ASSERT_TRUE(game_.Start(command.empty() ? Wine({}) : command, Environment(audio),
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

  // Runs a command that opens no window to its end: its exit status.
  int Run(const std::vector<std::string>& command, int timeout_ms = kStartMs) {
    ChildProcess child;
    int status = -1;
    EXPECT_TRUE(child.Start(command, Environment(), (folder_ / "out.txt").string(),
                            (folder_ / "err.txt").string()));
    if (!child.WaitForExit(timeout_ms, status)) ADD_FAILURE() << "still running: " << Errors();
    return status;
  }

  // wine sixshot.exe with these arguments.
  std::vector<std::string> Wine(const std::vector<std::string>& args) const {
    std::vector<std::string> command = {"wine", (folder_ / "sixshot.exe").string()};
    command.insert(command.end(), args.begin(), args.end());
    return command;
  }

  XvfbServer server_;
  XConnection x_;
  ChildProcess game_;
  fs::path folder_;
  unsigned long window_ = 0;
};

// The prefix's roaming application data folders, %APPDATA%, one for each user.
inline std::vector<fs::path> AppDataFolders(const fs::path& prefix) {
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

// The path as a Windows program names it: Wine's drive Z: is the root.
inline std::string WindowsPath(const fs::path& path) {
  std::string name = "Z:" + path.string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// Where a path on the prefix's drive C: (C:\users\...) lies on this
// machine; empty for a path elsewhere.
inline fs::path OnDriveC(const fs::path& prefix, std::string windows_path) {
  if (windows_path.size() < 3 || (windows_path[0] != 'C' && windows_path[0] != 'c') ||
      windows_path.compare(1, 2, ":\\") != 0) {
    return {};
  }
  std::replace(windows_path.begin(), windows_path.end(), '\\', '/');
  return prefix / "drive_c" / windows_path.substr(3);
}

}  // namespace sixshot::testing

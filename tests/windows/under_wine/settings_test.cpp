// sixshot.exe under Wine keeps the player's settings in the prefix's
// %APPDATA%\Sixshot\settings.conf: `--settings` names that file and prints
// the values written there (a bad line warned about with the file's Windows
// name), the game starts from them, and a change made on the options screen
// replaces the file, keeping the lines it does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/text_lines.h"
#include "tests/windows/under_wine/exe_under_wine.h"

namespace sixshot::testing {
namespace {

// Lines as the program wrote them, Windows' line ends made plain.
std::vector<std::string> PlainLines(const std::string& text) {
  std::vector<std::string> lines = CompleteLines(text);
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ExeUnderWine, SettingsLiveInAppDataAndTheOptionsScreenChangesThem) {
  WriteArt(true);
  for (const fs::path& app_data : AppDataFolders(Prefix())) fs::remove_all(app_data / "Sixshot");

  // With no file: its place, then every default.
  ASSERT_EQ(Run(Wine({"--settings"})), 0) << Errors();
  std::vector<std::string> out = PlainLines(ReadFile(folder_ / "out.txt"));
  ASSERT_FALSE(out.empty()) << Errors();
  ASSERT_EQ(out[0].rfind("# ", 0), 0u) << out[0];
  const std::string windows_name = out[0].substr(2);
  EXPECT_TRUE(Holds(out, "music-volume = 10"));
  const std::vector<fs::path> app_data = AppDataFolders(Prefix());
  ASSERT_EQ(app_data.size(), 1u);
  const fs::path file = OnDriveC(Prefix(), windows_name);
  ASSERT_FALSE(file.empty()) << windows_name << " is not on the prefix's drive C:";
  EXPECT_EQ(file.filename(), "settings.conf");
  EXPECT_EQ(file.parent_path().filename(), "Sixshot");
  ASSERT_TRUE(fs::equivalent(file.parent_path().parent_path(), app_data[0]))
      << windows_name << " is not in %APPDATA%, " << app_data[0];

  // Written there by hand: in force, the bad line warned about by its name.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "sixshot-settings = 1\nmusic-volume = 3\n"
                                           "effects-volume = 12\nkey.fire = z\n"
                                           "from-a-later-version = 7\n";
  ASSERT_EQ(Run(Wine({"--settings"})), 0) << Errors();
  out = PlainLines(ReadFile(folder_ / "out.txt"));
  for (const char* value : {"music-volume = 3", "effects-volume = 10", "key.fire = Z"}) {
    EXPECT_TRUE(Holds(out, value)) << value << " not in force: " << ReadFile(folder_ / "out.txt");
  }
  EXPECT_TRUE(
      Holds(PlainLines(Errors()),
            "sixshot: " + windows_name +
                ":3: effects-volume: \"12\" is not a whole number from 0 to 10 (10 is used)"))
      << Errors();

  // The options screen starts from the file's 3: one step down keeps 2.
  Launch();
  const unsigned long prompt_window = window_;
  Key("n");
  FindGameWindow(prompt_window);
  Screenshot shot;
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) { return ShowsStatus(s, "SCORE: 0", "LIVES: 0", "LEVEL: 0"); },
      shot));
  Focus();
  Key("o");
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) { return ReadText(s, 48, 52, 1, 12) == "Music volume"; }, shot))
      << "no options screen";
  Key("Left");
  EXPECT_TRUE(WaitUntil(10000, [&] {
    return ReadFile(file).find("\nmusic-volume = 2\n") != std::string::npos;
  })) << ReadFile(file);
  Key("Escape");  // leaves the options for the title
  ASSERT_TRUE(WaitForScreen(
      [](const Screenshot& s) { return ReadText(s, 48, 52, 1, 12) != "Music volume"; }, shot))
      << "the options screen stays";
  Key("Escape");  // and the program
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(20000, status)) << Errors();
  EXPECT_EQ(status, 0) << Errors();

  const std::vector<std::string> kept = PlainLines(ReadFile(file));
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept[0], "sixshot-settings = 1");
  for (const char* line : {"music-volume = 2", "key.fire = Z", "from-a-later-version = 7"}) {
    EXPECT_TRUE(Holds(kept, line)) << line << " not kept: " << ReadFile(file);
  }
  // Replaced whole: no part of the write is left beside it.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name != "settings.conf" && name.rfind("settings.conf", 0) == 0)
        << "left behind: " << name;
  }
}

}  // namespace
}  // namespace sixshot::testing

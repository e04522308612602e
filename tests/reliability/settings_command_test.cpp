// `sixshot --settings` on good, bad and missing settings files: the path as a
// comment, then every value in force as the file's own lines, one warning on
// standard error for each bad line (naming the file and the line), and the
// defaults where the file gives none or a bad one. No window is opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/text_lines.h"

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;

TEST(SettingsCommand, PrintsThePathAndEveryValueInForce) {
  const fs::path dir =
      fs::temp_directory_path() / ("sixshot_settings_command_" + std::to_string(getpid()));
  const fs::path file = dir / "config" / "sixshot" / "settings.conf";
  const struct {
    const char* name;
    std::string text;                   // none when empty
    std::vector<std::string> values;    // lines the output holds
    std::vector<std::string> warnings;  // each after "sixshot: FILE:"
  } cases[] = {
      {"no file", "", {"sixshot-settings = 1", "music-volume = 10", "key.fire = Space"}, {}},
      {"good and bad lines",
       "sixshot-settings = 1\nmusic-volume = 11\nkey.fire = z\nfuture-setting = 3\npad.fire = "
       "back\n",
       {"music-volume = 10", "key.fire = Z", "pad.fire = a"},
       {"2: music-volume: \"11\" is not a whole number from 0 to 10 (10 is used)",
        "4: no setting is called \"future-setting\" (kept as it is)",
        "5: pad.fire: back cannot be taken (a is used)"}},
      {"not a settings file at all",
       std::string(70 * 1024, '\0'),
       {"full-screen = ask", "show-keys = no"},
       {" longer than 64 KiB, so not read: every setting is at its default"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    if (!c.text.empty()) {
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << c.text;
    }
    ChildProcess program;
    ASSERT_TRUE(program.Start({SIXSHOT_PROGRAM, "--settings"},
                              {"XDG_CONFIG_HOME=" + (dir / "config").string()},
                              (dir.string() + ".out"), (dir.string() + ".err")));
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(15000, status));
    EXPECT_EQ(status, 0);
    const std::vector<std::string> out = CompleteLines(ReadFile(dir.string() + ".out"));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "# " + file.string());
    for (const std::string& value : c.values) {
      EXPECT_NE(std::find(out.begin(), out.end(), value), out.end()) << value;
    }
    const std::vector<std::string> errors = CompleteLines(ReadFile(dir.string() + ".err"));
    ASSERT_EQ(errors.size(), c.warnings.size()) << ReadFile(dir.string() + ".err");
    for (size_t i = 0; i < errors.size(); ++i) {
      const std::string where = "sixshot: " + file.string() + ":";
      EXPECT_EQ(errors[i], where + c.warnings[i]);
    }
  }
  fs::remove_all(dir);
  fs::remove(dir.string() + ".out");
  fs::remove(dir.string() + ".err");
}

}  // namespace
}  // namespace sixshot::testing

#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/settings/names_for_tests.h"
#include "tests/support/case_names.h"

namespace sixshot::settings {
namespace {

using testkit::PrintTo;
using namespace std::string_literals;

Settings With(const std::function<void(Settings&)>& change) {
  Settings s;
  change(s);
  return s;
}

struct ReadCase {
  std::string name;
  std::string text;
  Settings want;
  // Each warning holds this, in order; none when empty.
  std::vector<std::string> warnings;
};
class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, GivesTheSettingsAndOneWarningForEachBadLine) {
  const ReadCase& c = GetParam();
  const SettingsText read = ReadSettingsText(c.text, "my.conf", TestNames());
  EXPECT_EQ(read.settings, c.want) << FormatSettings(read.settings);
  ASSERT_EQ(read.warnings.size(), c.warnings.size()) << ::testing::PrintToString(read.warnings);
  for (size_t i = 0; i < c.warnings.size(); ++i) {
    EXPECT_NE(read.warnings[i].find(c.warnings[i]), std::string::npos) << read.warnings[i];
    EXPECT_EQ(read.warnings[i].rfind("my.conf:", 0), 0u) << "names the file: " << read.warnings[i];
  }
}

const std::string kEveryOne =
    "sixshot-settings = 1\n"
    "music-volume = 0\n"
    "effects-volume = 7\n"
    "full-screen = never\n"
    "key.left = A\n"
    "key.right = D\n"
    "key.up = Z\n"
    "key.down = X\n"
    "key.fire = Left Shift\n"
    "key.start = Space\n"
    "pad.fire = rightshoulder\n"
    "pad.start = a\n"
    "fire-by-default = yes\n"
    "backdrop = 40\n"
    "show-hit-area = yes\n"
    "show-keys = yes\n"
    "pause-on-focus-loss = no\n"
    "board = https://board.example.org:8443/sixshot\n"
    "auto-submit = yes\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}, {}},
        ReadCase{"OnlyTheVersionLine", "sixshot-settings = 1\n", {}, {}},
        ReadCase{"EverySettingGiven",
                 kEveryOne,
                 With([](Settings& s) {
                   s.music_volume = 0;
                   s.effects_volume = 7;
                   s.full_screen = FullScreen::kNever;
                   s.keys = {"A", "D", "Z", "X", "Left Shift", "Space"};
                   s.pad_fire = "rightshoulder";
                   s.pad_start = "a";
                   s.fire_by_default = true;
                   s.backdrop = 40;
                   s.show_hit_area = true;
                   s.show_keys = true;
                   s.pause_on_focus_loss = false;
                   s.board = "https://board.example.org:8443/sixshot";
                   s.auto_submit = true;
                 }),
                 {}},
        ReadCase{"SomeLinesSetJustThose",
                 "backdrop = 0\nkey.fire = z\n",
                 With([](Settings& s) {
                   s.backdrop = 0;
                   s.keys[4] = "Z";
                 }),
                 {}},
        ReadCase{"AnyCaseSpacesCommentsAndCrLf",
                 "# mine\r\n\r\n  MUSIC-Volume=3 \r\n\tfull-screen =ALWAYS\r\nshow-keys = Yes",
                 With([](Settings& s) {
                   s.music_volume = 3;
                   s.full_screen = FullScreen::kAlways;
                   s.show_keys = true;
                 }),
                 {}},
        ReadCase{"BadNumbers",
                 "music-volume = 11\neffects-volume = -1\nbackdrop = 101\nmusic-volume = loud\n"
                 "effects-volume = 3.5\nbackdrop =\nbackdrop = 0x10\n",
                 {},
                 {":1: music-volume: \"11\" is not a whole number from 0 to 10 (10 is used)",
                  ":2: effects-volume: \"-1\"",
                  ":3: backdrop: \"101\" is not a whole number from 0 "
                  "to 100 (100 is used)",
                  ":4: music-volume: \"loud\"", ":5: effects-volume: \"3.5\"", ":6: backdrop: \"\"",
                  ":7: backdrop: \"0x10\""}},
        ReadCase{"BadChoices",
                 "full-screen = maybe\nfire-by-default = true\nshow-hit-area = 1\n"
                 "show-keys = on\npause-on-focus-loss = nope\n",
                 {},
                 {":1: full-screen: \"maybe\" is not ask, always or never (ask is used)",
                  ":2: fire-by-default: \"true\" is neither yes nor no (no is used)",
                  ":3: show-hit-area", ":4: show-keys", ":5: pause-on-focus-loss: \"nope\""}},
        ReadCase{"BadKeysAndButtons",
                 "key.left = Nope\nkey.fire = escape\nkey.start = P\nkey.up = O\n"
                 "pad.fire = back\npad.start = zz\npad.fire = y\npad.start = dpup\n",
                 {},
                 {":1: key.left: \"Nope\" is no key's name (Left is used)",
                  ":2: key.fire: Escape cannot be taken (Space is used)",
                  ":3: key.start: P cannot be taken", ":4: key.up: O cannot be taken",
                  ":5: pad.fire: back cannot be taken (a is used)",
                  ":6: pad.start: \"zz\" is no game controller button's name (start is used)",
                  ":7: pad.fire: y cannot be taken", ":8: pad.start: dpup cannot be taken"}},
        ReadCase{"ABoardAddressEndsWithoutItsSlashesAndABadOneIsNoBoard",
                 "board = http://127.0.0.1:8080//\nauto-submit = on\nboard = ftp://example.org\n",
                 {},
                 {":2: auto-submit: \"on\" is neither yes nor no (no is used)",
                  ":3: board: \"ftp://example.org\" is not an http:// or https:// address "
                  "(nothing is used)"}},
        ReadCase{"AGoodBoardAddress",
                 "board = HTTP://127.0.0.1:8080/\n",
                 With([](Settings& s) { s.board = "HTTP://127.0.0.1:8080"; }),
                 {}},
        ReadCase{"ABadLineAfterAGoodOneGivesTheDefault",
                 "music-volume = 2\nmusic-volume = 12\n",
                 {},
                 {":2: music-volume: \"12\""}},
        ReadCase{"TheLastOfTwoGoodLinesIsUsed",
                 "backdrop = 10\nbackdrop = 20\n",
                 With([](Settings& s) { s.backdrop = 20; }),
                 {":2: backdrop is given again"}},
        ReadCase{"UnknownNamesAndOtherLinesAreKeptWithAWarning",
                 "colours = bright\njust words\nshow-keys = yes\n",
                 With([](Settings& s) { s.show_keys = true; }),
                 {":1: no setting is called \"colours\" (kept as it is)",
                  ":2: not a \"name = value\" line"}},
        ReadCase{"VersionLines",
                 "sixshot-settings = 2\nsixshot-settings = one\nbackdrop = 50\n",
                 With([](Settings& s) { s.backdrop = 50; }),
                 {":1: written by a later version (2)", ":2: \"one\" is not a version number"}},
        ReadCase{"ALineTooLongOrWithANulIsNotRead",
                 "backdrop = 5" + std::string(kLongestLine, ' ') +
                     "\nshow-keys = yes\0\nmusic-volume = 1\n"s,
                 With([](Settings& s) { s.music_volume = 1; }),
                 {":1: longer than 1024 characters", ":2: holds a NUL byte"}},
        ReadCase{"AFileTooLongIsNotRead",
                 "music-volume = 1\n" + std::string(kMostBytes, '#'),
                 {},
                 {"my.conf: longer than 64 KiB, so not read"}}),
    ::testing::PrintToStringParamName());

TEST(WriteSettings, KeepsCommentsAndUnknownLinesAndGivesEveryValueOnce) {
  const std::string text =
      "sixshot-settings = 1\n"
      "# my keys\n"
      "key.fire = z\n"
      "colours = bright\n"
      "key.fire = x\n"
      "music-volume = loud\n";
  const SettingsText read = ReadSettingsText(text, "my.conf", TestNames());
  Settings now = read.settings;
  now.music_volume = 4;
  const std::string written = WriteSettingsText(now, read.lines);
  EXPECT_EQ(written,
            "sixshot-settings = 1\n"
            "# my keys\n"
            "key.fire = X\n"
            "colours = bright\n"
            "music-volume = 4\n"
            "effects-volume = 10\n"
            "full-screen = ask\n"
            "key.left = Left\n"
            "key.right = Right\n"
            "key.up = Up\n"
            "key.down = Down\n"
            "key.start = Return\n"
            "pad.fire = a\n"
            "pad.start = start\n"
            "fire-by-default = no\n"
            "backdrop = 100\n"
            "show-hit-area = no\n"
            "show-keys = no\n"
            "pause-on-focus-loss = yes\n"
            "board = \n"
            "auto-submit = no\n");
  // Read again, it gives the same settings and no warning but the unknown line's.
  const SettingsText again = ReadSettingsText(written, "my.conf", TestNames());
  EXPECT_EQ(again.settings, now);
  EXPECT_EQ(again.warnings.size(), 1u);
}

TEST(WriteSettings, EveryValueReadsBackAsItWasWritten) {
  const Settings every = ReadSettingsText(kEveryOne, "my.conf", TestNames()).settings;
  EXPECT_EQ(FormatSettings(every), kEveryOne);
  const SettingsText read = ReadSettingsText(FormatSettings(Settings{}), "x", TestNames());
  EXPECT_EQ(read.settings, Settings{});
  EXPECT_TRUE(read.warnings.empty());
}

}  // namespace
}  // namespace sixshot::settings

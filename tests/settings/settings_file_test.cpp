#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/replay/temp_dir.h"
#include "tests/settings/names_for_tests.h"

namespace sixshot::settings {
namespace {

namespace fs = std::filesystem;
using replay::ReadFile;
using replay::TempDir;
using replay::WriteFile;

// Files beside `path` that are not it: what a write left behind.
int OthersBeside(const std::string& path) {
  int others = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    if (entry.path() != fs::path(path)) ++others;
  }
  return others;
}

TEST(SettingsFile, AMissingFileIsEveryDefaultWithoutAWarning) {
  TempDir dir;
  const SettingsText read = ReadSettingsFile(dir / "none.conf", TestNames());
  EXPECT_EQ(read.settings, Settings{});
  EXPECT_TRUE(read.warnings.empty());
}

TEST(SettingsFile, IsWrittenInAFolderMadeForItAndReadBack) {
  TempDir dir;
  const std::string path = dir / "config/sixshot/settings.conf";
  Settings settings;
  settings.backdrop = 30;
  std::string error;
  ASSERT_TRUE(WriteSettingsFile(path, FormatSettings(settings), error)) << error;
  EXPECT_EQ(ReadFile(path), FormatSettings(settings));
  EXPECT_EQ(OthersBeside(path), 0);
  const SettingsText read = ReadSettingsFile(path, TestNames());
  EXPECT_EQ(read.settings, settings);
  EXPECT_TRUE(read.warnings.empty());
  // Written again, the new text replaces the old whole.
  ASSERT_TRUE(WriteSettingsFile(path, "backdrop = 1\n", error)) << error;
  EXPECT_EQ(ReadFile(path), "backdrop = 1\n");
}

struct UnwritableCase {
  std::string name;
  // Readies the place; returns the path to write.
  std::function<std::string(const TempDir&)> make;
  std::string fault;
};
class UnwritableTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, FailsWithOneLineAndLeavesNothingBehind) {
  const UnwritableCase& c = GetParam();
  TempDir dir;
  const std::string path = c.make(dir);
  std::string error;
  EXPECT_FALSE(WriteSettingsFile(path, "backdrop = 1\n", error));
  EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(OthersBeside(dir / "x"), 0) << "only what the case made";
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableTest,
                         ::testing::Values(
                             // A folder where the file should be: it cannot be replaced.
                             UnwritableCase{"AFolderInItsPlace",
                                            [](const TempDir& d) {
                                              fs::create_directories(d / "x");
                                              return d / "x";
                                            },
                                            "x: cannot write"},
                             // A file where its folder should be.
                             UnwritableCase{"AFileInPlaceOfItsFolder",
                                            [](const TempDir& d) {
                                              WriteFile(d / "x", "not a folder");
                                              return d / "x/settings.conf";
                                            },
                                            "cannot make the folder"}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                           return info.param.name;
                         });

TEST(SettingsFile, AFileThatCannotBeReadIsOneWarningAndTheDefaults) {
  TempDir dir;
  fs::create_directories(dir / "settings.conf");
  const SettingsText read = ReadSettingsFile(dir / "settings.conf", TestNames());
  EXPECT_EQ(read.settings, Settings{});
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_NE(read.warnings[0].find("settings.conf: cannot read"), std::string::npos)
      << read.warnings[0];
}

TEST(SettingsFile, WarningsNameTheFileAndLine) {
  TempDir dir;
  const std::string path = dir / "settings.conf";
  WriteFile(path, "show-keys = yes\nbackdrop = dim\n");
  const SettingsText read = ReadSettingsFile(path, TestNames());
  EXPECT_TRUE(read.settings.show_keys);
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_EQ(read.warnings[0],
            path + ":2: backdrop: \"dim\" is not a whole number from 0 to 100 (100 is used)");
}

}  // namespace
}  // namespace sixshot::settings

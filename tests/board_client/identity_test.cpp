/*
 * Tests the player's identity file for the world board. ReadIdentityText reads "name = ..." and
 * "key = ..." lines, and prefixes each error with the file's name and, when one line is at fault,
 * its number. TakeIdentity reads the file or, on first use, writes it with a new random key. A
 * name given on the command line replaces the kept one while the key stays, and a bad name or file
 * is refused with the file left unchanged.
 */
#include "board_client/identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/board_client/scratch_folder.h"
#include "tests/support/case_names.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace sixshot::board_client {
namespace {

using testing::ReadWhole;
using testing::ScratchFolder;
using testing::WriteWhole;
using testkit::PrintTo;

// 64 characters, inside the 16 to 128 a key may have.
const std::string kKey(64, 'a');

struct FileCase {
  std::string name;
  std::string text;
  std::string fault;  // empty: read as Ann with kKey
};
class IdentityFileTest : public ::testing::TestWithParam<FileCase> {};

// Failing cases use keys of b's, so an error that quoted the key would be caught by the search
// below.
TEST_P(IdentityFileTest, ReadsANameAndAKeyOrSaysWhatIsWrong) {
  const FileCase& c = GetParam();
  Identity identity;
  std::string error;
  const bool read = ReadIdentityText(c.text, "world-board.conf", identity, error);
  EXPECT_EQ(read, c.fault.empty()) << error;
  if (read) {
    EXPECT_EQ(identity.name, "Ann");
    EXPECT_EQ(identity.key, kKey);
  } else {
    // Errors begin with the name passed in, then ":N:" for a line at fault or ": " for the whole
    // text.
    EXPECT_EQ(error, "world-board.conf" + c.fault);
    EXPECT_EQ(error.find("bbbbbbbbbbbbbbbb"), std::string::npos) << "a key is never shown";
  }
}

// Blank lines, comments, CRLF line ends, spaces around "=" and either order of lines are all
// taken; a text over 4096 bytes is refused as a whole, with no line named.
INSTANTIATE_TEST_SUITE_P(
    Files, IdentityFileTest,
    ::testing::Values(FileCase{"AsWritten", IdentityText({"Ann", kKey}), ""},
                      FileCase{"BlanksCommentsAndCrLf",
                               "\r\n# mine\r\n  key =  " + kKey + "\r\nname=Ann\r\n", ""},
                      FileCase{"Empty", "", ": no name"},
                      FileCase{"NoKey", "name = Ann\n", ": no key"},
                      FileCase{"NoName", "key = " + kKey + "\n", ": no name"},
                      FileCase{"KeyTooShort", "name = Ann\nkey = bbbbbbbbbbbbbbb\n",
                               ":2: the key is not 16 to 128 printable characters"},
                      FileCase{"KeyWithABlank", "name = Ann\nkey = bbbbbbbb bbbbbbbbbbbbbbbb\n",
                               ":2: the key is not 16 to 128 printable characters"},
                      FileCase{"KeyTooLong", "name = Ann\nkey = " + std::string(129, 'b') + "\n",
                               ":2: the key is not 16 to 128 printable characters"},
                      FileCase{"NameWithAControlCharacter", "name = A\x01nn\nkey = " + kKey + "\n",
                               ":1: a name holds no control characters"},
                      FileCase{"OtherLine", "name = Ann\nkey = " + kKey + "\nscore = 99999\n",
                               ":3: not a \"name = ...\" or \"key = ...\" line"},
                      FileCase{"NotText",
                               std::string("\x7f"
                                           "ELF\x02\x01",
                                           6),
                               ":1: not a \"name = ...\" or \"key = ...\" line"},
                      FileCase{"TooLong", "name = Ann\n" + std::string(5000, '#'),
                               ": longer than 4096 bytes"}),
    ::testing::PrintToStringParamName());

// On first use the key is 64 lowercase hex characters, the file holds it on its own line, and no
// ".new" file is left beside it.
TEST(Identity, IsMadeOnFirstUseWithARandomKeyInAFileOnlyThePlayerReads) {
  ScratchFolder folder;
  const std::string path = folder / "data/world-board.conf";
  Identity identity;
  std::string error;
  // No name given nor kept: the line says how to give one.
  EXPECT_FALSE(TakeIdentity(path, "", identity, error));
  EXPECT_NE(error.find("--name NAME"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));

  ASSERT_TRUE(TakeIdentity(path, "Ann", identity, error)) << error;
  EXPECT_EQ(identity.name, "Ann");
  ASSERT_EQ(identity.key.size(), 64u);
  EXPECT_EQ(identity.key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(ReadWhole(path).find("key = " + identity.key + "\n"), std::string::npos);
#ifndef _WIN32
  // Only where POSIX modes exist: the permission bits must be exactly owner read and write.
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));

  // Later: the kept one; a new name keeps the key; another player's key differs.
  Identity again;
  ASSERT_TRUE(TakeIdentity(path, "", again, error)) << error;
  EXPECT_EQ(again.key, identity.key);
  ASSERT_TRUE(TakeIdentity(path, "Bea", again, error)) << error;
  EXPECT_EQ(again.name, "Bea");
  EXPECT_EQ(again.key, identity.key);
  Identity other;
  // Another path gets its own random key, so two players never share one by default.
  ASSERT_TRUE(TakeIdentity(folder / "other/world-board.conf", "Ann", other, error)) << error;
  EXPECT_NE(other.key, identity.key);
}

TEST(Identity, ABadFileOrNameIsRefusedAndTheFileLeftAsItIs) {
  ScratchFolder folder;
  const std::string path = folder / "world-board.conf";
  Identity identity;
  std::string error;
  // Names are checked before the file is touched: a leading space and an 81-character name are
  // refused and nothing is written.
  EXPECT_FALSE(TakeIdentity(path, " Ann", identity, error));
  EXPECT_EQ(error, "--name: a name neither begins nor ends with a space");
  EXPECT_FALSE(TakeIdentity(path, std::string(81, 'x'), identity, error));
  EXPECT_FALSE(std::filesystem::exists(path));
  WriteWhole(path, "name = Ann\n");
  // A file without a key is not repaired even when a name is given; it stays byte for byte as it
  // was.
  EXPECT_FALSE(TakeIdentity(path, "Bea", identity, error));
  EXPECT_EQ(error, path + ": no key");
  EXPECT_EQ(ReadWhole(path), "name = Ann\n");
}

}  // namespace
}  // namespace sixshot::board_client

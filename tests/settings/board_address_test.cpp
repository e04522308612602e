#include "settings/board_address.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"

namespace sixshot::settings {
namespace {

using testkit::PrintTo;

struct AddressCase {
  std::string name;
  std::string address;
  std::string fault;  // empty: taken
};
class BoardAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BoardAddressTest, TakesOnlyPlainHttpAndHttpsAddresses) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(BoardAddressFault(c.address), c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BoardAddressTest,
    ::testing::Values(
        AddressCase{"NoneAtAll", "", ""}, AddressCase{"Http", "http://127.0.0.1:8080", ""},
        AddressCase{"HttpsWithAPath", "https://board.example.org/sixshot/", ""},
        AddressCase{"AnyCaseScheme", "HTTPS://example.org", ""},
        AddressCase{"Ipv6", "http://[::1]:8080", ""},
        AddressCase{"Ipv6WithoutPort", "http://[::1]", ""},
        AddressCase{"OtherScheme", "ftp://example.org", "is not an http:// or https:// address"},
        AddressCase{"FileScheme", "file:///etc/passwd", "is not an http:// or https:// address"},
        AddressCase{"NoScheme", "example.org", "is not an http:// or https:// address"},
        AddressCase{"NoHost", "http://", "names no host"},
        AddressCase{"OnlyAPath", "https:///api", "names no host"},
        AddressCase{"Blank", "http://exa mple.org", "holds a blank or a character outside ASCII"},
        AddressCase{"ControlCharacter", "http://example.org/\n",
                    "holds a blank or a character outside ASCII"},
        AddressCase{"NotAscii", "http://ex\xc3\xa4mple.org",
                    "holds a blank or a character outside ASCII"},
        AddressCase{"Query", "http://example.org/?a=1", "holds a query or a fragment ('?' or '#')"},
        AddressCase{"Credentials", "https://me:secret@example.org",
                    "holds a user name or password (before '@')"},
        AddressCase{"PortZero", "http://example.org:0",
                    "has a port that is not a number from 1 to 65535"},
        AddressCase{"PortTooHigh", "http://example.org:65536",
                    "has a port that is not a number from 1 to 65535"},
        AddressCase{"EmptyPort",
                    "http://example.org:", "has a port that is not a number from 1 to 65535"},
        AddressCase{"TooLong", "http://example.org/" + std::string(500, 'a'),
                    "longer than 512 characters"}),
    ::testing::PrintToStringParamName());

TEST(BoardAddress, IsKeptWithoutItsEndingSlashes) {
  EXPECT_EQ(TidyBoardAddress("http://127.0.0.1:8080//"), "http://127.0.0.1:8080");
  EXPECT_EQ(TidyBoardAddress("https://example.org/board"), "https://example.org/board");
}

}  // namespace
}  // namespace sixshot::settings

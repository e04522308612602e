/*
 * Tests the client's own JSON reader and writer. ReadJson parses text into a Json tree whose kind
 * is tested with Is, whose object members are looked up with Find and whose array elements sit in
 * items; bad text is refused with one line saying what was found where. JsonString writes a string
 * as a JSON literal that ReadJson reads back unchanged.
 */
#include "board_client/json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"

namespace sixshot::board_client {
namespace {

using testkit::PrintTo;

struct BadCase {
  std::string name;
  std::string text;
  std::string fault;  // the error begins so
};
class BadJsonTest : public ::testing::TestWithParam<BadCase> {};

// Only the start of the error is compared, so details after it may vary.
TEST_P(BadJsonTest, IsRefusedWithOneLine) {
  const BadCase& c = GetParam();
  Json value;
  std::string error;
  EXPECT_FALSE(ReadJson(c.text, value, error));
  EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
}

// Sixteen levels of nesting are read and seventeen refused; "01" reads as 0 and then finds more
// text, and a low surrogate alone fails like a high one.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadJsonTest,
    ::testing::Values(
        BadCase{"Empty", "", "the text ends where a value should be"},
        BadCase{"Html", "<html>502 Bad Gateway</html>", "unexpected character at byte 0"},
        BadCase{"CutShort", "{\"runs\": [", "the text ends where a value should be"},
        BadCase{"UnclosedString", "\"abc", "the text ends inside a string"},
        BadCase{"TrailingComma", "[1,]", "unexpected character"},
        BadCase{"MissingColon", "{\"a\" 1}", "':' should follow a member's name"},
        BadCase{"NameNotAString", "{a: 1}", "a member's name should be here"},
        BadCase{"TwoValues", "{} {}", "more after the value"},
        BadCase{"LeadingZero", "01", "more after the value"},
        BadCase{"BareMinus", "-", "a number's digits should be here"},
        BadCase{"NoFraction", "1.", "a number's fraction should be here"},
        BadCase{"ControlInString", "\"a\nb\"", "a control character in a string"},
        BadCase{"UnknownEscape", "\"\\x41\"", "an unknown escape in a string"},
        BadCase{"ShortUnicodeEscape", "\"\\u12\"", "a \\u escape is cut short"},
        BadCase{"NotHexUnicodeEscape", "\"\\u12zz\"", "a \\u escape holds a character"},
        BadCase{"LoneSurrogate", "\"\\ud800\"", "a lone surrogate in a string"},
        BadCase{"LowSurrogateFirst", "\"\\udc00\"", "a lone surrogate in a string"},
        BadCase{"TooDeep", std::string(17, '[') + std::string(17, ']'), "nested deeper than 16"},
        BadCase{"HugeNumber", "1e999", "a number out of range"}),
    ::testing::PrintToStringParamName());

// An escaped surrogate pair becomes one four-byte UTF-8 character, and "\/" reads as a plain
// slash.
TEST(Json, ReadsWhatTheBoardAnswers) {
  Json value;
  std::string error;
  ASSERT_TRUE(
      ReadJson(" {\"runs\": [{\"id\": \"ab\", \"score\": 1001, \"reason\": null, \"ok\": true}],"
               " \"total\": 1, \"name\": \"Zo\\u00eb \\ud83d\\ude00 \\\"q\\\" \\/\\n\"} ",
               value, error))
      << error;
  ASSERT_TRUE(value.Is(Json::Kind::kObject));
  const Json* runs = value.Find("runs");
  ASSERT_NE(runs, nullptr);
  ASSERT_EQ(runs->items.size(), 1u);
  const Json& run = runs->items[0];
  EXPECT_EQ(run.Find("id")->text, "ab");
  EXPECT_EQ(run.Find("score")->number, 1001);
  EXPECT_TRUE(run.Find("reason")->Is(Json::Kind::kNull));
  EXPECT_TRUE(run.Find("ok")->boolean);
  EXPECT_EQ(run.Find("missing"), nullptr);
  EXPECT_EQ(value.Find("total")->number, 1);
  EXPECT_EQ(value.Find("name")->text, "Zo\xc3\xab \xf0\x9f\x98\x80 \"q\" /\n");
  // As deep as the reader allows.
  EXPECT_TRUE(ReadJson(std::string(16, '[') + std::string(16, ']'), value, error)) << error;
  // -0.5e+2 works out to -0.5 × 100 = -50.
  EXPECT_TRUE(ReadJson("-0.5e+2", value, error));
  EXPECT_EQ(value.number, -50);
}

TEST(Json, WritesAStringThatReadsBackTheSame) {
  const std::string text = "Ann \"the\" \\ best\n\t\x01\x7f Zo\xc3\xab";
  EXPECT_EQ(JsonString("a\"b"), "\"a\\\"b\"");
  EXPECT_EQ(JsonString("\x01"), "\"\\u0001\"");
  Json value;
  std::string error;
  ASSERT_TRUE(ReadJson(JsonString(text), value, error)) << error;
  EXPECT_EQ(value.text, text);
}

}  // namespace
}  // namespace sixshot::board_client

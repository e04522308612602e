/*
 * Tests how the board client reads the board's HTTP answers. ReadSendAnswer turns one answer into
 * what becomes of a sent run (stored, there already, refused, or to be sent later), a single line
 * to show and a Retry-After in seconds. ReadBoardAnswer reads a list of runs, RetryAfterSeconds
 * reads the header, and SubmitBody builds the JSON a submission posts. An HttpAnswer is given as
 * status, body, Retry-After text and a transport error, with status 0 when no answer came.
 */
#include "board_client/api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace sixshot::board_client {
namespace {

using testkit::PrintTo;

// line is the one line ReadSendAnswer should give for the answer, and retry_after the seconds it
// should read from the header; name names the instance.
struct SendCase {
  std::string name;
  HttpAnswer answer;
  Sent sent;
  std::string line;
  int retry_after = 0;
};
class SendAnswerTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendAnswerTest, SaysWhatBecomesOfTheRun) {
  const SendCase& c = GetParam();
  const SendAnswer got = ReadSendAnswer(c.answer);
  EXPECT_EQ(got.sent, c.sent);
  EXPECT_EQ(got.line, c.line);
  EXPECT_EQ(got.retry_after, c.retry_after);
}

// A whole verified run as the board describes it, used alone or repeated in a list.
const std::string kRun =
    "{\"id\": \"94ab\", \"player\": \"Ann\", \"status\": \"verified\", \"reason\": null,"
    " \"score\": 1001, \"level\": 11, \"frames\": 5002, \"games\": 2, \"rank\": 3}";

// The rule the cases trace: 202 with an id means stored, 200 with a known run means there already,
// 400, 403 and 413 refuse the run, while 429, 503, no connection and any other status keep it for
// later. A status with no JSON error gives "the board answered N". A success whose body cannot be
// read is kept for later, not refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, SendAnswerTest,
    ::testing::Values(
        SendCase{"Stored",
                 {202, "{\"id\": \"94ab\", \"status\": \"pending\"}", "", ""},
                 Sent::kStored,
                 ""},
        SendCase{"ThereAlready", {200, kRun, "", ""}, Sent::kThere, ""},
        SendCase{"BadRecording",
                 {400, "{\"error\": \"recording:7: unknown key 'Q'\"}", "", ""},
                 Sent::kRefused,
                 "recording:7: unknown key 'Q'"},
        SendCase{"NameHeldByAnother",
                 {403, "{\"error\": \"the name Ann is held by another key\"}", "", ""},
                 Sent::kRefused,
                 "the name Ann is held by another key"},
        SendCase{"TooLong", {413, "", "", ""}, Sent::kRefused, "the board answered 413"},
        SendCase{"RateLimited",
                 {429, "{\"error\": \"too many requests\"}", "12", ""},
                 Sent::kLater,
                 "too many requests",
                 12},
        SendCase{"DatabaseDown",
                 {503, "{\"error\": \"database\"}", "5", ""},
                 Sent::kLater,
                 "database",
                 5},
        SendCase{"NoAnswer",
                 {0, "", "", "could not connect to 127.0.0.1:9"},
                 Sent::kLater,
                 "could not connect to 127.0.0.1:9"},
        SendCase{"NotABoard", {404, "<html>", "", ""}, Sent::kLater, "the board answered 404"},
        SendCase{
            "StoredButNotJson",
            {202, "ok", "", ""},
            Sent::kLater,
            "the board's answer is not JSON: parse error at line 1, column 1: syntax error while "
            "parsing value - invalid literal; last read: 'o'"},
        SendCase{"StoredWithoutAnId",
                 {202, "{\"status\": \"pending\"}", "", ""},
                 Sent::kLater,
                 "the board's answer names no run"},
        SendCase{"ThereButNoRun",
                 {200, "{\"id\": \"x\", \"status\": \"lost\"}", "", ""},
                 Sent::kLater,
                 "a run without an id or a known status"},
        SendCase{"AScoreThatIsNoNumber",
                 {200, "{\"id\": \"x\", \"status\": \"verified\", \"score\": \"1\"}", "", ""},
                 Sent::kLater,
                 "a run's score, level or rank is not a whole number"}),
    ::testing::PrintToStringParamName());

// Beyond the Sent value, the run's fields are kept; a null score is read as -1 and a null level or
// rank as 0.
TEST(SendAnswer, KeepsTheRunTheBoardDescribes) {
  const SendAnswer there = ReadSendAnswer({200, kRun, "", ""});
  EXPECT_EQ(there.run.id, "94ab");
  EXPECT_EQ(there.run.player, "Ann");
  EXPECT_EQ(there.run.status, "verified");
  EXPECT_EQ(there.run.score, 1001);
  EXPECT_EQ(there.run.level, 11);
  EXPECT_EQ(there.run.rank, 3);
  const SendAnswer pending = ReadSendAnswer({200,
                                             "{\"id\": \"9\", \"status\": \"pending\", \"score\": "
                                             "null, \"level\": null, \"rank\": null}",
                                             "", ""});
  EXPECT_EQ(pending.run.score, -1);
  EXPECT_EQ(pending.run.rank, 0);
}

// Only a plain whole number of seconds counts: negatives, fractions and HTTP dates give 0, and
// anything above a day, even a number too big for an int, is held at 86400.
TEST(RetryAfter, TakesSecondsAndNothingElse) {
  const struct {
    std::string header;
    int seconds;
  } cases[] = {{"", 0},           {"30", 30},
               {"0", 0},          {"-5", 0},
               {"1.5", 0},        {"Wed, 21 Oct 2026 07:28:00 GMT", 0},
               {"999999", 86400}, {"99999999999999999999", 86400}};
  for (const auto& c : cases) EXPECT_EQ(RetryAfterSeconds(c.header), c.seconds) << c.header;
}

// Runs are kept in the order the board lists them; for a non-200 answer the board's JSON error
// becomes the error, and for no answer the transport's text does.
TEST(BoardAnswer, ReadsTheRunsBestFirstOrOneLine) {
  std::vector<BoardRun> runs;
  std::string error;
  ASSERT_TRUE(ReadBoardAnswer(
      {200, "{\"runs\": [" + kRun + ", " + kRun + "], \"total\": 2}", "", ""}, runs, error))
      << error;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].score, 1001);
  const struct {
    HttpAnswer answer;
    std::string error;
  } bad[] = {
      {{200, "{\"total\": 0}", "", ""}, "the board's answer holds no list of runs"},
      {{200, "[]", "", ""}, "the board's answer is not a JSON object"},
      {{200, "{\"runs\": [1]}", "", ""}, "a run is not an object"},
      {{200, "{\"runs\": [{\"id\": \"x\", \"status\": \"verified\", \"rank\": 1.5}]}", "", ""},
       "a run's score, level or rank is not a whole number"},
      {{500, "{\"error\": \"database: locked\"}", "", ""}, "database: locked"},
      {{0, "", "", "timed out"}, "timed out"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(ReadBoardAnswer(c.answer, runs, error));
    EXPECT_EQ(error, c.error);
  }
}

// Bodies no board sends: each is refused with one line that begins so, and
// the run is sent again later.
TEST(SendAnswer, RefusesBodiesThatAreNotJsonWithOneLine) {
  // 1e999 fails as JSON, while 99999999999999999999 and -9000000000000001 parse but are not taken
  // as whole numbers; 9000000000000000 is read below, so the bound lies between them.
  const struct {
    std::string body;
    std::string begins;
  } cases[] = {
      {"", "the board's answer is not JSON: "},
      {"<html>502 Bad Gateway</html>", "the board's answer is not JSON: "},
      {"{\"runs\": [", "the board's answer is not JSON: "},
      {"{\"id\": \"x\"} {}", "the board's answer is not JSON: "},
      {"\"\\ud800\"", "the board's answer is not JSON: "},
      {"\"" + std::string(100000, 'a'), "the board's answer is not JSON: "},
      {std::string(17, '[') + std::string(17, ']'),
       "the board's answer is not JSON: nested deeper than 16"},
      {std::string(100000, '['), "the board's answer is not JSON: "},
      {"{\"id\": \"x\", \"status\": \"verified\", \"score\": 1e999}",
       "the board's answer is not JSON: "},
      {"{\"id\": \"x\", \"status\": \"verified\", \"score\": 99999999999999999999}",
       "a run's score, level or rank is not a whole number"},
      {"{\"id\": \"x\", \"status\": \"verified\", \"score\": -9000000000000001}",
       "a run's score, level or rank is not a whole number"},
      {"{\"id\": \"x\", \"status\": \"verified\", \"level\": true}",
       "a run's score, level or rank is not a whole number"},
      {"{\"id\": 7, \"status\": \"verified\"}", "a run without an id or a known status"},
  };
  // The 100000-byte bodies show the line stays under 300 bytes and on one line whatever the body
  // holds.
  for (const auto& c : cases) {
    const SendAnswer got = ReadSendAnswer({200, c.body, "", ""});
    EXPECT_EQ(got.sent, Sent::kLater) << c.body.substr(0, 40);
    EXPECT_EQ(got.line.rfind(c.begins, 0), 0u) << got.line;
    EXPECT_EQ(got.line.find('\n'), std::string::npos) << got.line;
    EXPECT_LT(got.line.size(), 300u) << got.line;
  }
  // As deep as a board may nest, and whole numbers written as decimals, are read.
  EXPECT_EQ(
      ReadSendAnswer({200,
                      "{\"id\": \"x\", \"status\": \"verified\", \"n\": " + std::string(15, '[') +
                          std::string(15, ']') + ", \"score\": 1.0e3, \"rank\": 9000000000000000}",
                      "", ""})
          .sent,
      Sent::kThere);
}

TEST(SubmitBody, IsTheObjectTheBoardTakes) {
  EXPECT_EQ(SubmitBody("Zo\xc3\xab", "k\"ey", "1 - / E\n\x01"),
            "{\"player\": \"Zo\xc3\xab\", \"key\": \"k\\\"ey\", \"recording\": \"1 - / "
            "E\\n\\u0001\"}");
  // Text that is not UTF-8 still makes a body the board can read (and refuse).
  const nlohmann::json odd =
      nlohmann::json::parse(SubmitBody("Ann\xff", "key", ""), nullptr, false);
  // The stray byte comes back replaced, so the player field is still valid UTF-8 for the board to
  // judge.
  EXPECT_EQ(odd.value("player", ""), "Ann\xef\xbf\xbd");
}

}  // namespace
}  // namespace sixshot::board_client

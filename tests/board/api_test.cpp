// The API in process, on an SQLite board of the test's own: what each request
// answers, how runs are verified and ranked, and a table of hostile requests
// that each get their status and one line while the board keeps serving.
#include "board/api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/clock.h"
#include "board/connection_pool.h"
#include "board/sqlite_database.h"
#include "board/verifier.h"
#include "tests/board/board_support.h"

namespace sixshot::board {
namespace {

using testing::MakeRecording;
using testing::SubmitBody;
using Json = nlohmann::json;

// Two different keys let a test send one name under its holder and under another key; the token is
// what DELETE must present after "Bearer ".
constexpr char kKey[] = "key-of-ann-0123456789";
constexpr char kOtherKey[] = "key-of-bob-0123456789";
constexpr char kToken[] = "admin-token-0123456789";

// Each test gets its own SQLite file inside its own TempFolder. The members are built in
// declaration order, so folder_ exists before pool_ opens files in it and pool_ exists before
// store_ uses it.
class ApiTest : public ::testing::Test {
 protected:
  ApiTest()
      : pool_([this] { return std::make_unique<SqliteDatabase>(folder_ / "board.db"); }, 2),
        store_(pool_) {
    // Migrate runs before any request, so the tables exist for the first Handle.
    store_.Migrate();
    // The hourly budget is set so high that only the rate test, which rebuilds api_, meets 429.
    // max_frames is the 200000 bound the "a billion frames" case quotes.
    limits_.hourly_frames = 1'000'000;
    limits_.max_frames = 200'000;
    // Held by pointer so a test can replace it with an Api built from changed limits.
    api_ = std::make_unique<Api>(store_, limits_, kToken);
  }

  ApiResponse Call(const std::string& method, const std::string& path, const std::string& body = "",
                   const std::string& auth = "", const std::string& address = "10.0.0.1",
                   std::multimap<std::string, std::string> query = {}) {
    // The fields go in the order method, path, query, body, authorization, address; the address is
    // what the hourly budget is counted against.
    ApiRequest r{method, path, std::move(query), body, auth, address};
    return api_->Handle(r);
  }
  ApiResponse Send(const std::string& player, const std::string& key, const std::string& rec,
                   const std::string& address = "10.0.0.1") {
    // A submission carries no authorization header.
    return Call("POST", "/api/runs", SubmitBody(player, key, rec), "", address);
  }
  // Verifies everything queued, as a worker does.
  int VerifyAll(VerifyBounds bounds = {}) {
    // Counts the claims finished, which tests compare with how many runs they expect queued.
    int n = 0;
    // Each claim gets a 60 s lease, and the loop ends when nothing is left to claim. With no other
    // worker here, Finish must accept every result.
    while (std::optional<Claim> claim = store_.ClaimNext(NowMicroseconds(), 60'000'000)) {
      VerifyResult result = VerifyRun(claim->recording, bounds);
      result.at = NowMicroseconds();
      EXPECT_TRUE(store_.Finish(*claim, result));
      ++n;
    }
    return n;
  }
  Json Get(const std::string& path, std::multimap<std::string, std::string> query = {}) {
    const ApiResponse r = Call("GET", path, "", "", "10.0.0.1", std::move(query));
    // A status other than 200 fails the test and shows the path and body; a body that is not JSON
    // makes parse throw.
    EXPECT_EQ(r.status, 200) << path << ": " << r.body;
    return Json::parse(r.body);
  }

  testing::TempFolder folder_;
  ConnectionPool pool_;
  Store store_;
  ApiLimits limits_;
  std::unique_ptr<Api> api_;
};

TEST_F(ApiTest, ARunIsStoredOnceVerifiedAndRankedByWhatItsReplayReached) {
  const std::string rec = MakeRecording(1);
  const ApiResponse first = Send("Ann", kKey, rec);
  ASSERT_EQ(first.status, 202) << first.body;
  const Json accepted = Json::parse(first.body);
  EXPECT_EQ(accepted["status"], "pending");
  const std::string id = accepted["id"];
  // 64 characters is the id length the hostile "an id that is not one" case also checks.
  EXPECT_EQ(id.size(), 64u);

  // The identical recording is answered 200 with the first id, and no second run is stored or
  // queued.
  const ApiResponse again = Send("Ann", kKey, rec);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(Json::parse(again.body)["id"], id);
  // A pending run shows a null score.
  EXPECT_EQ(Get("/api/runs/" + id)["score"], nullptr) << "no score before the replay";

  // Exactly one claim: the repeat queued nothing.
  EXPECT_EQ(VerifyAll(), 1);
  const Json run = Get("/api/runs/" + id);
  EXPECT_EQ(run["status"], "verified");
  EXPECT_EQ(run["player"], "Ann");
  EXPECT_EQ(run["rank"], 1);
  EXPECT_EQ(run["verifier"], VerifierVersion());
  EXPECT_GT(run["frames"].get<int64_t>(), 0);
  // The stored recording comes back byte for byte as plain text, not JSON.
  const ApiResponse text = Call("GET", "/api/runs/" + id + "/recording");
  EXPECT_EQ(text.body, rec);
  EXPECT_EQ(text.content_type, "text/plain; charset=utf-8");
}

// Six runs go out under four names, and one of them is forged; the board keeps one row per player.
TEST_F(ApiTest, TheBoardHoldsEachPlayersBestVerifiedRunBestFirst) {
  // Scores of generated play, sent under three names; one run tampered.
  struct Sent {
    std::string player, key;
    int seed;
  } sent[] = {{"Ann", kKey, 1},
              {"Ann", kKey, 2},
              {"Bob", kOtherKey, 3},
              {"Cy", "key-of-cy-0123456789", 4},
              {"Cy", "key-of-cy-0123456789", 5}};
  for (const Sent& s : sent) {
    ASSERT_EQ(Send(s.player, s.key, MakeRecording(s.seed)).status, 202);
  }
  // A raised score is rejected, and never ranks.
  const std::string played = MakeRecording(6);
  // `first` is the space that ends the token after "#game ", and `score` is where the token after
  // the next one starts. The rejection reason names it the game 1 score. Putting "9" in front
  // raises it; a stated 120 would become 9120.
  const std::size_t first = played.find(' ', played.find("#game ") + 6);
  const std::size_t score = played.find(' ', first + 1) + 1;
  const std::string forged = played.substr(0, score) + "9" + played.substr(score);
  ASSERT_EQ(Send("Dee", "key-of-dee-0123456789", forged).status, 202);
  // Six claims: the five real runs and the forged one, which verifies as rejected.
  EXPECT_EQ(VerifyAll(), 6);

  const Json board = Get("/api/board");
  // The total counts players with a verified run (Ann, Bob, Cy), not runs; Dee's only run is
  // rejected.
  EXPECT_EQ(board["total"], 3);
  ASSERT_EQ(board["runs"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const Json& row = board["runs"][i];
    EXPECT_EQ(row["rank"], i + 1);
    EXPECT_EQ(row["status"], "verified");
    if (i > 0) {
      // Best first: a row never scores more than the row above it.
      EXPECT_GE(board["runs"][i - 1]["score"], row["score"]);
    }
    // Each player's row is their best run.
    const Json player = Get("/api/players/" + row["player"].get<std::string>());
    for (const Json& other : player["runs"]) {
      EXPECT_LE(other["score"], row["score"]);
    }
  }
  // A page of one row at offset 1 shows rank 2, so ranks count across the whole board and total is
  // unaffected by paging.
  const Json page = Get("/api/board", {{"limit", "1"}, {"offset", "1"}});
  ASSERT_EQ(page["runs"].size(), 1u);
  EXPECT_EQ(page["runs"][0]["rank"], 2);
  EXPECT_EQ(page["total"], 3);

  // A lower-case lookup finds the player, and the name is shown as first sent.
  const Json dee = Get("/api/players/dee");
  EXPECT_EQ(dee["player"], "Dee");
  EXPECT_EQ(dee["runs"][0]["status"], "rejected");
  EXPECT_NE(dee["runs"][0]["reason"].get<std::string>().find("does not verify: game 1 score"),
            std::string::npos)
      << dee;
  // A rejected run carries no rank at all.
  EXPECT_FALSE(dee["runs"][0].contains("rank"));
}

TEST_F(ApiTest, ANameBelongsToTheKeyThatFirstSentIt) {
  ASSERT_EQ(Send("Zoë", kKey, MakeRecording(1)).status, 202);
  // The same name in another case or in decomposed form is the same name.
  for (const char* name : {"Zoë", "ZOË", "zoe\xcc\x88"}) {
    SCOPED_TRACE(name);
    const ApiResponse r = Send(name, kOtherKey, MakeRecording(2));
    EXPECT_EQ(r.status, 403) << r.body;
    EXPECT_EQ(Json::parse(r.body)["error"], "the name is held by another key");
  }
  // The holder's key may send under another form of the name, and that run joins the same player.
  EXPECT_EQ(Send("zoe\xcc\x88", kKey, MakeRecording(3)).status, 202) << "the holder's own key";
  // The runs of seeds 1 and 3, both sent under kKey.
  EXPECT_EQ(Get("/api/players/ZOË")["runs"].size(), 2u);
  EXPECT_EQ(Get("/api/players/zoë")["player"], "Zoë");
}

TEST_F(ApiTest, AnAddressMayQueueOnlySoMuchVerifyingAnHour) {
  // Room for only a few recordings an hour; api_ is rebuilt with the changed limits.
  limits_.hourly_frames = 6000;
  api_ = std::make_unique<Api>(store_, limits_, kToken);
  int stored = 0;
  ApiResponse r;
  // Sends fresh recordings, at most 19, until one is not answered 202; r keeps that first refusal.
  for (int seed = 1; seed < 20 && (r = Send("Ann", kKey, MakeRecording(seed))).status == 202;
       ++seed) {
    ++stored;
  }
  EXPECT_EQ(r.status, 429) << r.body;
  EXPECT_GT(stored, 0);
  // Retry-After is at least 3500 s, close to the full hour.
  EXPECT_GE(r.retry_after, 3500);
  // The budget belongs to one address, so a second address is still served.
  EXPECT_EQ(Send("Ann", kKey, MakeRecording(30), "10.0.0.2").status, 202) << "another address";
}

TEST_F(ApiTest, AdministratorsTakeRunsOffTheBoardAndTheRemovalIsKept) {
  const std::string id = Json::parse(Send("Ann", kKey, MakeRecording(1)).body)["id"];
  ASSERT_EQ(Send("Bob", kOtherKey, MakeRecording(2)).status, 202);
  VerifyAll();
  ASSERT_EQ(Get("/api/board")["total"], 2);
  EXPECT_EQ(Call("DELETE", "/api/runs/" + id, "", "Bearer wrong-token-0123456789").status, 401);
  // The bare token, without the "Bearer " prefix, is refused the same as a wrong one.
  EXPECT_EQ(Call("DELETE", "/api/runs/" + id, "", kToken).status, 401) << "not a bearer";
  const ApiResponse removed =
      Call("DELETE", "/api/runs/" + id, "", std::string("Bearer ") + kToken);
  ASSERT_EQ(removed.status, 200) << removed.body;
  EXPECT_TRUE(Json::parse(removed.body).contains("removed"));
  EXPECT_EQ(Get("/api/board")["total"], 1);
  // The removed run is still readable and marked removed, but it is gone from the board total.
  EXPECT_TRUE(Get("/api/runs/" + id).contains("removed"));
  // A well-formed id that names no run gives 404.
  EXPECT_EQ(Call("DELETE", "/api/runs/" + std::string(64, 'a'), "", std::string("Bearer ") + kToken)
                .status,
            404);
  // An Api built with an empty admin token answers DELETE with 403 here, where the other Api
  // answers 401.
  Api without(store_, limits_, "");
  EXPECT_EQ(without.Handle({"DELETE", "/api/runs/" + id, {}, "", "Bearer x", "10.0.0.1"}).status,
            403);
}

TEST_F(ApiTest, ReverifyingKeepsTheBoardReadableAndCountsEachRunOnceMore) {
  ASSERT_EQ(Send("Ann", kKey, MakeRecording(1)).status, 202);
  VerifyAll();
  // RequeueAll returns the number of runs queued again, here the one verified run.
  EXPECT_EQ(store_.RequeueAll(NowMicroseconds()), 1);
  // While the run waits in the queue again, its verified result keeps it on the board.
  EXPECT_EQ(Get("/api/board")["total"], 1) << "the old result stands until the new one";
  EXPECT_EQ(VerifyAll(), 1);
  EXPECT_EQ(Get("/api/board")["total"], 1);
}

TEST_F(ApiTest, AClaimTakenAgainAfterItsLeaseIsFinishedOnlyByItsNewHolder) {
  ASSERT_EQ(Send("Ann", kKey, MakeRecording(1)).status, 202);
  const int64_t now = NowMicroseconds();
  // Leases here are in microseconds, so the first claim's lease ends 1000 µs after now.
  const std::optional<Claim> first = store_.ClaimNext(now, 1000);
  ASSERT_TRUE(first);
  // At the same moment the run is still leased, so there is nothing to claim.
  EXPECT_FALSE(store_.ClaimNext(now, 1000)) << "leased";
  // At 2000 µs later the 1000 µs lease has run out, so the run is claimed again.
  const std::optional<Claim> second = store_.ClaimNext(now + 2000, 1000);
  ASSERT_TRUE(second) << "the lease ran out";
  VerifyResult result = VerifyRun(first->recording, {});
  // The first holder's lease was taken over, so its Finish is refused and only the new holder's
  // result counts, and only once.
  EXPECT_FALSE(store_.Finish(*first, result));
  EXPECT_TRUE(store_.Finish(*second, result));
  EXPECT_FALSE(store_.Finish(*second, result)) << "once";
}

TEST_F(ApiTest, VerifyingIsBoundedInProcessorTime) {
  // 400 segments make a run long enough that the 0.0001 s limit below stops it.
  ASSERT_EQ(Send("Ann", kKey, MakeRecording(1, 400)).status, 202);
  // The second bound, 0.0001, is the processor-time limit that the rejection reason quotes.
  VerifyAll({200'000, 0.0001});
  const Json runs = Get("/api/players/Ann")["runs"];
  EXPECT_EQ(runs[0]["status"], "rejected");
  EXPECT_NE(runs[0]["reason"].get<std::string>().find("too long to verify: stopped after"),
            std::string::npos)
      << runs;
  EXPECT_NE(runs[0]["reason"].get<std::string>().find("0.0001 s of processor time"),
            std::string::npos);
}

// Replaces only the first occurrence. When `from` is absent the text comes back unchanged, so a
// case built on it would send the good recording.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(ApiTest, HostileRequestsGetTheirStatusAndOneLineAndTheBoardServesThroughout) {
  ASSERT_EQ(Send("Ann", kKey, MakeRecording(1)).status, 202);
  VerifyAll();
  const std::string good = MakeRecording(2);
  // `end` is the text from the end line on, and `stated` is the frame count written after "frames
  // ". The tampered-frames case raises it by one.
  const std::string end = good.substr(good.find("#end"));
  const std::string frames = end.substr(end.find("frames ") + 7);
  const std::string stated = frames.substr(0, frames.find(' '));
  const std::string body = SubmitBody("Bob", kOtherKey, good);
  // Each case has a name for the trace, the request to send, the status expected, and a fragment
  // its one-line error must contain.
  const struct {
    const char* name;
    std::string method, path, body;
    int status;
    const char* says;
  } cases[] = {
      {"malformed JSON", "POST", "/api/runs", "{\"player\": ", 400, "not JSON"},
      {"not an object", "POST", "/api/runs", "[1, 2]", 400, "must be a JSON object"},
      {"empty body", "POST", "/api/runs", "", 400, "not JSON"},
      {"number past a double", "POST", "/api/runs", R"({"player": 2e131341})", 400,
       "number out of range"},
      {"a number for the name", "POST", "/api/runs",
       R"({"player": 7, "key": "x", "recording": "y"})", 400, "'player' must be a string"},
      {"no recording", "POST", "/api/runs", R"({"player": "Bob", "key": "0123456789abcdefg"})", 400,
       "'recording' must be a string"},
      {"deep body", "POST", "/api/runs", std::string(100000, '[') + std::string(100000, ']'), 400,
       "nests deeper"},
      {"body cut short", "POST", "/api/runs", body.substr(0, body.size() / 2), 400, "not JSON"},
      {"invalid UTF-8 in JSON", "POST", "/api/runs", "{\"player\": \"\xff\xfe\"}", 400, "not JSON"},
      {"control character in a name", "POST", "/api/runs",
       SubmitBody("Bo\x1b[2Kb", kOtherKey, good), 400, "only letters, digits"},
      {"name of spaces", "POST", "/api/runs", SubmitBody(" Bob", kOtherKey, good), 400,
       "may not begin with a space"},
      {"name too long", "POST", "/api/runs", SubmitBody(std::string(21, 'b'), kOtherKey, good), 400,
       "at most 20"},
      {"HTML in a name", "POST", "/api/runs", SubmitBody("<script>", kOtherKey, good), 400,
       "only letters"},
      {"short key", "POST", "/api/runs", SubmitBody("Bob", "short", good), 400, "bad key"},
      {"no end lines", "POST", "/api/runs",
       SubmitBody("Bob", kOtherKey, good.substr(0, good.find("#game"))), 400, "nothing to verify"},
      {"a bad key line", "POST", "/api/runs",
       SubmitBody("Bob", kOtherKey, Replace(good, "1 - / E", "1 Q / E")), 400,
       "recording:2: unknown key 'Q'"},
      {"tampered digest", "POST", "/api/runs",
       SubmitBody("Bob", kOtherKey, good.substr(0, good.size() - 2) + "g\n"), 400, "state digest"},
      {"tampered frames", "POST", "/api/runs",
       SubmitBody(
           "Bob", kOtherKey,
           Replace(good, "frames " + stated, "frames " + std::to_string(std::stoll(stated) + 1))),
       400, "does not verify: frames: the recording states "},
      {"a billion frames", "POST", "/api/runs",
       SubmitBody("Bob", kOtherKey,
                  [] {
                    // Ten lines of 100000000 frames each under an end line stating 1000000000
                    // frames. That is far past max_frames, so it is answered 413.
                    std::string keys;
                    for (int i = 0; i < 10; ++i) keys += "100000000 -\n";
                    return keys +
                           "#end sixshot 1.0 frames 1000000000 games 0 state 0000000000000000\n";
                  }()),
       413, "past the bound of 200000"},
      {"recording over 4 MiB", "POST", "/api/runs",
       SubmitBody("Bob", kOtherKey, std::string(4 << 20, '#') + "\n" + good), 413, "4 MiB"},
      {"GET on the runs", "GET", "/api/runs", "", 405, "POST"},
      {"PUT on a run", "PUT", "/api/runs/" + std::string(64, 'a'), "", 405, "GET"},
      {"an id that is not one", "GET", "/api/runs/" + std::string(63, 'a') + "g", "", 404, "64"},
      {"a path through a run", "GET", "/api/runs/../../etc/passwd", "", 404, "no such path"},
      {"an unknown run", "GET", "/api/runs/" + std::string(64, 'a'), "", 404, "no such run"},
      {"past the recording", "GET", "/api/runs/" + std::string(64, 'a') + "/recording/x", "", 404,
       "no such path"},
      {"outside the API", "GET", "/api/../etc/passwd", "", 404, "no such path"},
      {"an unknown player", "GET", "/api/players/Nobody", "", 404, "no such player"},
      {"a player not a name", "GET", "/api/players/%00", "", 404, "no such player"},
      {"a wrong admin token", "DELETE", "/api/runs/" + std::string(64, 'a'), "", 401,
       "admin token"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case carries a wrong bearer, so the DELETE case is answered 401 "admin token".
    const ApiResponse r = Call(c.method, c.path, c.body, "Bearer not-the-token-at-all");
    EXPECT_EQ(r.status, c.status) << r.body.substr(0, 300);
    // Even refusals answer JSON. The error must be one line, and after each case the board must
    // still serve with its one verified run.
    ASSERT_TRUE(Json::accept(r.body)) << r.body.substr(0, 300);
    const std::string error = Json::parse(r.body).value("error", "");
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(Get("/api/board")["total"], 1);
  }
  // A limit of 1000 is refused with 400, as is a negative offset.
  const ApiResponse bad_page = Call("GET", "/api/board", "", "", "10.0.0.1", {{"limit", "1000"}});
  EXPECT_EQ(bad_page.status, 400);
  EXPECT_EQ(Call("GET", "/api/board", "", "", "10.0.0.1", {{"offset", "-1"}}).status, 400);
}

}  // namespace
}  // namespace sixshot::board

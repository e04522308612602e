// The board's pure parts: names, keys and secrets, the rate limiter, the
// command line, and the migrations.
#include <gtest/gtest.h>

#include "board/migrations.h"
#include "board/names.h"
#include "board/options.h"
#include "board/postgres_database.h"
#include "board/rate_limit.h"
#include "board/secrets.h"
#include "board/sqlite_database.h"

namespace sixshot::board {
namespace {

// Each case gives a raw name, whether CheckName takes it, and for a name taken its normalised text
// and the folded form names are compared in; for a refused name only the reason is checked.
TEST(Names, LettersOfAnyScriptDigitsSpacesDashesAndUnderscores) {
  const struct {
    const char* given;
    bool ok;
    const char* text;  // normalised
    // The cases show folding lowercases letters and maps a full-width letter to its plain one,
    // while scripts without case stay as they are.
    const char* fold;
  } cases[] = {
      {"Ann", true, "Ann", "ann"},
      {"ann_2-b c", true, "ann_2-b c", "ann_2-b c"},
      {"zoe\xcc\x88", true, "zo\xc3\xab", "zo\xc3\xab"},  // decomposed ë is composed
      {"\xef\xbc\xa1nn", true, "\xef\xbc\xa1nn", "ann"},  // a full-width A folds to a
      {"Ямщик", true, "Ямщик", "ямщик"},
      {"東京", true, "東京", "東京"},
      {"abcdefghijklmnopqrst", true, "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
      {"", false, "", ""},
      {"abcdefghijklmnopqrstu", false, "", ""},
      {" Ann", false, "", ""},
      {"Ann ", false, "", ""},
      {"A  nn", false, "", ""},
      {"Ann\t", false, "", ""},
      {"A\x1b[2Kb", false, "", ""},
      {"A\xff", false, "", ""},      // not UTF-8
      {"A\xc0\x80", false, "", ""},  // an overlong NUL
      {"\xcc\x88"
       "a",
       false, "", ""},  // a mark with no letter before it
      {"a<b>", false, "", ""},
      {"a.b", false, "", ""},
      {"a\xe2\x80\xae"
       "b",
       false, "", ""},                      // a right-to-left override
      {"\xf0\x9f\x98\x80", false, "", ""},  // an emoji
  };
  // The twenty-letter name is taken and the twenty-one-letter one refused, so the bound sits at
  // twenty; a leading, trailing or doubled space, a tab and an escape sequence are each refused
  // too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const Name name = CheckName(c.given);
    EXPECT_EQ(name.ok, c.ok) << name.why;
    if (c.ok) {
      EXPECT_EQ(name.text, c.text);
      EXPECT_EQ(name.fold, c.fold);
    } else {
      // A refused name always carries a reason, so callers can show one.
      EXPECT_FALSE(name.why.empty());
    }
  }
}

// KeyHash takes a salt, so the same key stored under two salts gives two hashes; CheckKey returns
// an empty string for a key it accepts and a reason otherwise, with 16 characters taken, 15 or 129
// refused, and a blank refused.
TEST(Secrets, KeysAreKeptAsSaltedHashesAndComparedWhole) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(RandomHex(16).size(), 32u);
  EXPECT_NE(RandomHex(16), RandomHex(16));
  EXPECT_NE(KeyHash("salt1", "key"), KeyHash("salt2", "key"));
  EXPECT_TRUE(SameSecret("token-0123456789", "token-0123456789"));
  EXPECT_FALSE(SameSecret("token-0123456789", "token-012345678"));
  EXPECT_FALSE(SameSecret("", "x"));
  EXPECT_EQ(CheckKey("0123456789abcdef"), "");
  EXPECT_NE(CheckKey("0123456789abcde"), "");
  EXPECT_NE(CheckKey(std::string(129, 'k')), "");
  EXPECT_NE(CheckKey("0123456789abcdef 0"), "");
}

// Take answers 0 when the address may go on and a positive wait otherwise. With a rate of 2 a
// second and a burst of 4, four takes at 100.0 empty the bucket; by 100.5 half a second adds 0.5 ×
// 2 = 1 take, so one passes and the next waits.
TEST(RateLimiter, AnAddressGetsItsBurstThenItsRate) {
  RateLimiter limiter(2, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(limiter.Take("a", 100.0), 0) << i;
  EXPECT_EQ(limiter.Take("a", 100.0), 1);
  EXPECT_EQ(limiter.Take("b", 100.0), 0) << "another address has its own";
  EXPECT_EQ(limiter.Take("a", 100.5), 0) << "half a second gives one more";
  EXPECT_GT(limiter.Take("a", 100.5), 0);
}

// The bracketed IPv6 address loses its brackets in host; each bad list breaks one rule, such as a
// listen address without a port, a port above 65535, an unknown database scheme or a missing
// value.
TEST(BoardOptions, ReadsEveryOptionAndRefusesBadOnes) {
  const char* argv[] = {"sixshot-board", "--listen", "[::1]:0", "--database", "postgresql://u@h/db",
                        "--workers",     "0",        "--rate",  "0.5"};
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions(9, argv, o, error)) << error;
  EXPECT_EQ(o.host, "::1");
  EXPECT_EQ(o.port, 0);
  EXPECT_EQ(o.workers, 0);
  EXPECT_EQ(o.rate, 0.5);
  const std::vector<std::vector<const char*>> bad = {
      {"--listen", "8080"},
      {"--listen", "host:65536"},
      {"--database", "mysql://x"},
      {"--database", "sqlite:"},
      {"--workers", "-1"},
      {"--workers"},
      {"--verify-only", "--workers", "0"},
      {"--page", ""},
      {"--bogus", "1"},
  };
  for (const auto& args : bad) {
    std::vector<const char*> v = {"sixshot-board"};
    v.insert(v.end(), args.begin(), args.end());
    // A fresh Options for each bad list, so nothing read from an earlier one can make a later one
    // pass.
    Options x;
    EXPECT_FALSE(ParseOptions(static_cast<int>(v.size()), v.data(), x, error)) << args[0];
  }
}

// Migrate returns how many migrations it applied: all of them on an empty database, none when run
// again, and it throws once the table records a number above the latest it knows.
// NumberPlaceholders numbers each ? in order, as PostgreSQL writes placeholders.
TEST(Migrations, ApplyOnceAndRefuseANewerSchema) {
  SqliteDatabase db(":memory:");
  EXPECT_EQ(Migrate(db), LatestMigration());
  EXPECT_EQ(Migrate(db), 0);
  db.Execute("INSERT INTO schema_migrations (number, applied) VALUES (?, 0)",
             {int64_t{LatestMigration() + 1}});
  EXPECT_THROW(Migrate(db), DatabaseError);
  EXPECT_EQ(NumberPlaceholders("a = ? AND b = ?"), "a = $1 AND b = $2");
}

}  // namespace
}  // namespace sixshot::board

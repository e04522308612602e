#include "actors/actor_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/records.h"
#include "tests/support/case_names.h"

namespace sixshot {
namespace {

using testkit::PrintTo;

// Records are told apart by the id they carry in `kind`.
class ListFixture {
 public:
  Z& Add(int id) {
    Z& z = list.Append();
    z.kind = id;
    records[id] = &z;
    return z;
  }
  void Remove(int id) { list.Remove(*records.at(id)); }
  std::vector<int> Ids() {
    std::vector<int> ids;
    list.ForEach([&](Z& z) { ids.push_back(z.kind); });
    return ids;
  }

  ActorList<Z> list;
  std::map<int, Z*> records;
};

// What a loop body does to the list it is walking, when the record `when` runs.
struct Change {
  enum What { kRemove, kAppend } what;
  int when;
  int id;
};

struct WalkCase {
  std::string name;
  int entries;  // ids 1..entries, in order
  std::vector<Change> changes;
  std::vector<int> visited;
  std::vector<int> after;
};
class WalkChangeTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkChangeTest, VisitsExactlyTheRecordsTheWalkRuleGives) {
  const WalkCase& c = GetParam();
  ListFixture f;
  for (int id = 1; id <= c.entries; ++id) f.Add(id);
  std::vector<int> visited;
  f.list.ForEach([&](Z& z) {
    const int id = z.kind;
    visited.push_back(id);
    for (const Change& ch : c.changes) {
      if (ch.when != id) continue;
      if (ch.what == Change::kRemove) {
        f.Remove(ch.id);
      } else {
        f.Add(ch.id);
      }
    }
  });
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(f.Ids(), c.after);
  EXPECT_EQ(f.list.size(), c.after.size());
}

constexpr auto R = Change::kRemove;
constexpr auto A = Change::kAppend;

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkChangeTest,
    ::testing::Values(
        WalkCase{"EmptyListRunsNoBody", 0, {}, {}, {}},
        WalkCase{"RemovingEveryCurrentVisitsAllOnceAndEmpties",
                 3,
                 {{R, 1, 1}, {R, 2, 2}, {R, 3, 3}},
                 {1, 2, 3},
                 {}},
        WalkCase{"RemovingTheNextSkipsIt", 3, {{R, 1, 2}}, {1, 3}, {1, 3}},
        WalkCase{"RemovingTheNextTwoEndsTheWalk", 3, {{R, 1, 2}, {R, 1, 3}}, {1}, {1}},
        WalkCase{
            "RemovedNextStillLeadsToLaterAppends", 3, {{R, 1, 2}, {A, 1, 4}}, {1, 3, 4}, {1, 3, 4}},
        // The removed entry keeps the successor it had: the sentinel.
        WalkCase{"RemovedLastNextHidesAnAppendMadeAfterIt", 2, {{R, 1, 2}, {A, 1, 3}}, {1}, {1, 3}},
        WalkCase{"AppendWhileFirstRunsIsVisited", 2, {{A, 1, 3}}, {1, 2, 3}, {1, 2, 3}},
        WalkCase{"AppendWhileLastRunsWaitsForTheNextWalk", 2, {{A, 2, 4}}, {1, 2}, {1, 2, 4}},
        WalkCase{"AppendFromAnAppendedLastRecordWaits",
                 2,
                 {{A, 1, 3}, {A, 3, 4}},
                 {1, 2, 3},
                 {1, 2, 3, 4}},
        WalkCase{"AppendAfterRemovingTheOnlyRecordWaits", 1, {{R, 1, 1}, {A, 1, 2}}, {1}, {2}},
        WalkCase{
            "AppendAfterRemovingTheFirstIsVisited", 2, {{R, 1, 1}, {A, 1, 3}}, {1, 2, 3}, {2, 3}},
        // A removed record is not mistaken for the one appended after it.
        WalkCase{"SecondRemoveAfterAnAppendChangesNothing",
                 3,
                 {{R, 1, 1}, {A, 1, 4}, {R, 1, 1}},
                 {1, 2, 3, 4},
                 {2, 3, 4}},
        WalkCase{"RemovingAnAlreadyVisitedRecord", 3, {{R, 2, 1}}, {1, 2, 3}, {2, 3}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(ActorListTest, AppendKeepsCreationOrderAndStartsEveryFieldAtZero) {
  ListFixture f;
  Z& first = f.Add(1);
  first = {1.5f, 2.5f, 3.5f, 4, 1, 6, 7};
  f.Remove(1);
  // Even a record that reuses a removed one's place starts from zero.
  Z& fresh = f.list.Append();
  EXPECT_EQ(fresh.x, 0.0f);
  EXPECT_EQ(fresh.y, 0.0f);
  EXPECT_EQ(fresh.speed, 0.0f);
  EXPECT_EQ(fresh.angle, 0);
  EXPECT_EQ(fresh.kind, 0);
  EXPECT_EQ(fresh.life, 0);
  EXPECT_EQ(fresh.timer, 0);
  fresh.kind = 2;
  f.Add(3);
  f.Add(4);
  EXPECT_EQ(f.Ids(), (std::vector<int>{2, 3, 4}));
}

TEST(ActorListTest, RemovingTwiceRemovesOnce) {
  ListFixture f;
  for (int id = 1; id <= 3; ++id) f.Add(id);
  f.Remove(2);
  f.Remove(2);
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 3}));
  EXPECT_EQ(f.list.size(), 2u);
}

TEST(ActorListTest, ClearEmptiesTheListAndItCanBeFilledAgain) {
  ListFixture f;
  for (int id = 1; id <= 5; ++id) f.Add(id);
  f.list.Clear();
  EXPECT_TRUE(f.list.empty());
  EXPECT_EQ(f.Ids(), std::vector<int>{});
  f.list.Clear();
  f.Add(6);
  EXPECT_EQ(f.Ids(), std::vector<int>{6});
}

// The collision pass keeps using a shot after removing it. Appending many
// records in the meantime must not hand its storage to a new record.
TEST(ActorListTest, RecordRemovedDuringAWalkStaysIntactUntilTheWalkEnds) {
  ListFixture f;
  f.Add(1) = {10.0f, 20.0f, 2.0f, 90, 1, 3, 4};
  f.Add(2);
  int bodies = 0;
  f.list.ForEach([&](Z& z) {
    ++bodies;
    if (z.kind != 1) return;
    f.list.Remove(z);
    for (int i = 0; i < 64; ++i) f.list.Append().kind = 100;
    EXPECT_EQ(z.x, 10.0f);
    EXPECT_EQ(z.y, 20.0f);
    EXPECT_EQ(z.angle, 90);
    EXPECT_EQ(z.life, 3);
    z.life -= 1;  // still writable
    EXPECT_EQ(z.life, 2);
  });
  EXPECT_EQ(bodies, 66);
  EXPECT_EQ(f.list.size(), 65u);
}

// For each shot, for each Z: the inner body removes the outer record from the
// outer list; the inner walk goes on to its end with that same outer record.
TEST(ActorListTest, InnerWalkRemovingTheOuterRecordFinishesWithIt) {
  ActorList<S> shots;
  ActorList<Z> actors;
  for (int i = 1; i <= 3; ++i) shots.Append().kind = i;
  for (int i = 1; i <= 4; ++i) actors.Append().kind = i;
  std::vector<std::pair<int, int>> pairs;
  shots.ForEach([&](S& s) {
    actors.ForEach([&](Z& z) {
      pairs.emplace_back(s.kind, z.kind);
      if (s.kind == 2) shots.Remove(s);  // removed on the first pair, again on the others
    });
  });
  std::vector<std::pair<int, int>> expected;
  for (int s = 1; s <= 3; ++s) {
    for (int z = 1; z <= 4; ++z) expected.emplace_back(s, z);
  }
  EXPECT_EQ(pairs, expected);
  std::vector<int> left;
  shots.ForEach([&](S& s) { left.push_back(s.kind); });
  EXPECT_EQ(left, (std::vector<int>{1, 3}));
}

// Two walks of one list at once: the inner walk empties the list; the outer
// cursor, pointing at a removed entry, follows the links it kept and ends.
TEST(ActorListTest, NestedWalkOfTheSameListThatEmptiesIt) {
  ListFixture f;
  for (int id = 1; id <= 3; ++id) f.Add(id);
  std::vector<int> outer;
  std::vector<int> inner;
  f.list.ForEach([&](Z& a) {
    outer.push_back(a.kind);
    f.list.ForEach([&](Z& b) {
      inner.push_back(b.kind);
      f.list.Remove(b);
    });
    EXPECT_EQ(a.kind, 1);  // still readable after the inner walk removed it
  });
  EXPECT_EQ(outer, std::vector<int>{1});
  EXPECT_EQ(inner, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(f.list.empty());
  f.Add(4);
  EXPECT_EQ(f.Ids(), std::vector<int>{4});
}

}  // namespace
}  // namespace sixshot

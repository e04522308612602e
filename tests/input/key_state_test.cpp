// The keyboard as the game polls it: presses counted until asked, keys held,
// a flush forgetting both. The pads' part is in pad_keys_test.cpp.
#include "platform/input/key_state.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/platform.h"

namespace sixshot::input {
namespace {

// Each case replays its events on a fresh KeyState and then asks about one key, so a key that was
// never touched and a key that was flushed must both read as not held with no hits.
TEST(KeyState, CountsPressesUntilAskedAndKnowsWhatIsHeld) {
  // A flush takes no key, so its events carry 0 as a key and the loop ignores it.
  enum Op { kPress, kRelease, kFlush };
  const struct {
    const char* name;
    std::vector<std::pair<Op, int>> events;
    int key;
    int expected_hits;
    // For example, the three taps leave space down, so it is held, and TakeHits reports 3 because
    // each press counts, not each release.
    bool expected_held;
  } cases[] = {
      {"nothing happened", {}, keys::kEnter, 0, false},
      {"one press, still down", {{kPress, keys::kEnter}}, keys::kEnter, 1, true},
      {"press and release",
       {{kPress, keys::kEnter}, {kRelease, keys::kEnter}},
       keys::kEnter,
       1,
       false},
      {"three taps",
       {{kPress, keys::kSpace},
        {kRelease, keys::kSpace},
        {kPress, keys::kSpace},
        {kRelease, keys::kSpace},
        {kPress, keys::kSpace}},
       keys::kSpace,
       3,
       true},
      {"another key's presses", {{kPress, keys::kN}}, keys::kY, 0, false},
      {"flush forgets presses and held keys",
       {{kPress, keys::kN}, {kFlush, 0}},
       keys::kN,
       0,
       false},
      {"a press after a flush counts",
       {{kPress, keys::kN}, {kFlush, 0}, {kPress, keys::kN}},
       keys::kN,
       1,
       true},
      {"codes outside the table", {{kPress, 300}, {kPress, -4}}, 300, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyState state;
    // Each op is tested on its own rather than with else-if; every event has exactly one op, so
    // only one branch runs.
    for (const auto& [op, key] : c.events) {
      if (op == kPress) state.Press(key);
      if (op == kRelease) state.Release(key);
      if (op == kFlush) state.Flush();
    }
    // Held is checked before and after two TakeHits calls, to show that taking the count zeroes it
    // and leaves the held state as it was.
    EXPECT_EQ(state.Held(c.key), c.expected_held);
    EXPECT_EQ(state.TakeHits(c.key), c.expected_hits);
    EXPECT_EQ(state.TakeHits(c.key), 0) << "asking resets the count";
    EXPECT_EQ(state.Held(c.key), c.expected_held) << "asking leaves the key held";
  }
}

}  // namespace
}  // namespace sixshot::input

// The pads as keys, without SDL: which keys each pad input holds, the
// buttons chosen to fire and start, the stick's dead zone, and how pad and
// keyboard presses add up in the key state.
#include "platform/input/pad_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "platform/input/key_state.h"
#include "platform/platform.h"
#include "platform/program_platform.h"

namespace sixshot::input {
namespace {

// Every key the first test looks at, both keyboard codes and program_keys codes; an input must
// hold and press exactly its listed ones among these, and leave the rest unheld with no hits.
constexpr int kGameKeys[] = {keys::kEnter,
                             keys::kEscape,
                             keys::kSpace,
                             keys::kLeft,
                             keys::kUp,
                             keys::kRight,
                             keys::kDown,
                             keys::kN,
                             keys::kY,
                             program_keys::kPause,
                             program_keys::kOptions,
                             program_keys::kRuns,
                             program_keys::kSlower,
                             program_keys::kFaster};

// A pad button going down or up. The pad number is just an id handed to PadKeys; the cases use 1,
// 2 and 7.
struct Button {
  int pad;
  PadButton button;
  bool down;
};
// A move of one axis to a position; the cases use the range -32768 to 32767, with negative meaning
// left or up.
struct Axis {
  int pad;
  PadAxis axis;
  int position;
};
// Unplugging a pad lets go of whatever it held; a pad never seen does nothing.
struct Unplug {
  int pad;
};
// In Play this flushes the key state and the pads together.
struct Flush {};
// KeyDown and KeyUp go straight to the KeyState, as the keyboard would, without passing through
// PadKeys.
struct KeyDown {
  int key;
};
struct KeyUp {
  int key;
};
using Step = std::variant<Button, Axis, Unplug, Flush, KeyDown, KeyUp>;

// Steps run in order. Pad steps go to PadKeys, which writes into the KeyState it was built with,
// so both paths land in the same key state.
void Play(const std::vector<Step>& steps, KeyState& keys, PadKeys& pads) {
  for (const Step& step : steps) {
    if (auto* b = std::get_if<Button>(&step)) pads.Button(b->pad, b->button, b->down);
    if (auto* a = std::get_if<Axis>(&step)) pads.Axis(a->pad, a->axis, a->position);
    if (auto* u = std::get_if<Unplug>(&step)) pads.RemovePad(u->pad);
    // Both are flushed at once: the key state forgets its presses and held keys, and the pads
    // forget what they held. The flush cases below depend on the two forgetting together.
    if (std::holds_alternative<Flush>(step)) {
      keys.Flush();
      pads.Flush();
    }
    if (auto* k = std::get_if<KeyDown>(&step)) keys.Press(k->key);
    if (auto* k = std::get_if<KeyUp>(&step)) keys.Release(k->key);
  }
}

// One pad input on a fresh state must hold its keys, each with one press, and no other game key.
// Start, for example, holds both Enter and Pause. kStickOn is the first position that counts as
// pushed.
TEST(PadKeys, EachInputHoldsItsKeysAndNoOther) {
  const struct {
    const char* name;
    Step step;
    std::vector<int> keys;
  } cases[] = {
      {"d-pad up", Button{1, PadButton::kDpadUp, true}, {keys::kUp}},
      {"d-pad down", Button{1, PadButton::kDpadDown, true}, {keys::kDown}},
      {"d-pad left", Button{1, PadButton::kDpadLeft, true}, {keys::kLeft}},
      {"d-pad right", Button{1, PadButton::kDpadRight, true}, {keys::kRight}},
      // The south button fires, and answers the prompt's Y; the east one its N.
      {"south button", Button{1, PadButton::kA, true}, {keys::kSpace, keys::kY}},
      {"east button", Button{1, PadButton::kB, true}, {keys::kN}},
      {"north button", Button{1, PadButton::kY, true}, {program_keys::kOptions}},
      {"Start", Button{1, PadButton::kStart, true}, {keys::kEnter, program_keys::kPause}},
      {"Back", Button{1, PadButton::kBack, true}, {keys::kEscape}},
      {"west button", Button{1, PadButton::kX, true}, {program_keys::kRuns}},
      {"left shoulder", Button{1, PadButton::kLeftShoulder, true}, {program_keys::kSlower}},
      {"right shoulder", Button{1, PadButton::kRightShoulder, true}, {program_keys::kFaster}},
      {"a button of no use", Button{1, PadButton::kLeftStick, true}, {}},
      {"stick full left", Axis{1, PadAxis::kLeftStickX, -32768}, {keys::kLeft}},
      {"stick full right", Axis{1, PadAxis::kLeftStickX, 32767}, {keys::kRight}},
      {"stick full up", Axis{1, PadAxis::kLeftStickY, -32768}, {keys::kUp}},
      {"stick full down", Axis{1, PadAxis::kLeftStickY, 32767}, {keys::kDown}},
      {"stick just past the dead zone", Axis{1, PadAxis::kLeftStickX, kStickOn}, {keys::kRight}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyState keys;
    PadKeys pads(keys);
    // The step list is built from the single case step.
    Play({c.step}, keys, pads);
    for (int key : kGameKeys) {
      const bool holds = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
      EXPECT_EQ(keys.Held(key), holds) << "key " << key;
      // One hit per listed key shows that an input holding two keys presses each of them once.
      EXPECT_EQ(keys.TakeHits(key), holds ? 1 : 0) << "key " << key;
    }
  }
}

// SetButtons takes the button that fires first and the one that starts second. A chosen button
// gets fire's or start's keys in place of its own, and the default buttons lose only those keys.
TEST(PadKeys, TheChosenButtonsFireAndStartInsteadOfTheirOwn) {
  KeyState keys;
  PadKeys pads(keys);
  pads.SetButtons(PadButton::kRightShoulder, PadButton::kX);
  // The default south button and Start, pressed with the new choice in place.
  Play({Button{1, PadButton::kA, true}, Button{1, PadButton::kStart, true}}, keys, pads);
  EXPECT_FALSE(keys.Held(keys::kSpace)) << "the south button fires no more";
  EXPECT_FALSE(keys.Held(keys::kEnter)) << "nor Start starts";
  // The south button still holds Y, so only the fire key moved away from it.
  EXPECT_TRUE(keys.Held(keys::kY)) << "the prompt's answer stays";
  Play({Button{1, PadButton::kRightShoulder, true}, Button{1, PadButton::kX, true}}, keys, pads);
  EXPECT_TRUE(keys.Held(keys::kSpace));
  EXPECT_TRUE(keys.Held(keys::kEnter));
  // The chosen start button holds Pause as well as Enter, just as Start does by default.
  EXPECT_TRUE(keys.Held(program_keys::kPause));
  // Chosen, the west button and the shoulder are the program's no more: the
  // button that starts a game opens no table.
  EXPECT_FALSE(keys.Held(program_keys::kRuns));
  EXPECT_FALSE(keys.Held(program_keys::kFaster));
  // TakePressed gives the button pressed last, X after the right shoulder, and then nothing once
  // it has been taken.
  EXPECT_EQ(pads.TakePressed(), PadButton::kX) << "the last pressed";
  EXPECT_EQ(pads.TakePressed(), std::nullopt);

  // Chosen again while held: the buttons let go, and count once pressed again.
  pads.SetButtons(PadButton::kA, PadButton::kStart);
  // The right shoulder and X are still down but no longer chosen, so Space and Enter are let go at
  // once.
  EXPECT_FALSE(keys.Held(keys::kSpace));
  EXPECT_FALSE(keys.Held(keys::kEnter));
  // This discards the earlier press, so the count checked below sees only the new one.
  keys.TakeHits(keys::kSpace);
  // The south button has been down since the first Play, so it must be let go and pressed again
  // before it counts.
  Play({Button{1, PadButton::kA, false}, Button{1, PadButton::kA, true}}, keys, pads);
  EXPECT_TRUE(keys.Held(keys::kSpace));
  EXPECT_EQ(keys.TakeHits(keys::kSpace), 1);
}

// A key takes a press only when it goes from held by no input to held by some input, whether that
// input is a pad button, the stick, another pad or the keyboard. It stays held until every input
// holding it lets go.
TEST(PadKeys, PressesAddUpLikeTheKeyboards) {
  const Button south_down{1, PadButton::kA, true}, south_up{1, PadButton::kA, false};
  const Button left_down{1, PadButton::kDpadLeft, true}, left_up{1, PadButton::kDpadLeft, false};
  // Builds a left stick X move, on pad 1 unless another pad is given.
  auto stick_x = [](int position, int pad = 1) {
    return Axis{pad, PadAxis::kLeftStickX, position};
  };
  // The stick cases show two thresholds. Going from the centre, -kStickOn + 1 does nothing. Once
  // -20000 has turned left on, -kStickOff keeps it held and -kStickOff + 1 lets it go, so wavering
  // near -kStickOn adds no presses.
  const struct {
    const char* name;
    std::vector<Step> steps;
    int key;
    // Hits and held are for one key at the end. After a flush, a button that was held counts again
    // only once it is let go and pressed, while a different input on the key counts right away.
    int hits;
    bool held;
  } cases[] = {
      {"a button held is one press", {south_down}, keys::kSpace, 1, true},
      {"pressed and let go", {south_down, south_up}, keys::kSpace, 1, false},
      {"each new press counts",
       {south_down, south_up, south_down, south_up, south_down},
       keys::kSpace,
       3,
       true},
      {"a second pad pressing a held key adds no press",
       {south_down, Button{2, PadButton::kA, true}, south_up},
       keys::kSpace,
       1,
       true},
      {"unplugged while held lets go", {south_down, Unplug{1}}, keys::kSpace, 1, false},
      {"unplugging a pad never seen changes nothing", {Unplug{7}}, keys::kSpace, 0, false},

      {"the stick inside the dead zone steers nothing",
       {stick_x(-kStickOn + 1)},
       keys::kLeft,
       0,
       false},
      {"the stick stays on until back inside the smaller zone",
       {stick_x(-20000), stick_x(-kStickOff), stick_x(-kStickOn + 1)},
       keys::kLeft,
       1,
       true},
      {"the stick back to the centre lets go",
       {stick_x(-20000), stick_x(-kStickOff + 1)},
       keys::kLeft,
       1,
       false},
      {"the stick wavering at the edge is one press",
       {stick_x(-kStickOn), stick_x(-kStickOn + 500), stick_x(-kStickOn), stick_x(-kStickOn + 500)},
       keys::kLeft,
       1,
       true},
      {"the stick swung across lets go of the first side",
       {stick_x(-20000), stick_x(20000)},
       keys::kLeft,
       1,
       false},
      {"the d-pad and the stick on one key are one press",
       {left_down, stick_x(-20000), left_up},
       keys::kLeft,
       1,
       true},
      {"both let go", {left_down, stick_x(-20000), left_up, stick_x(0)}, keys::kLeft, 1, false},

      {"the keyboard holding the key: the pad adds no press",
       {KeyDown{keys::kSpace}, south_down, south_up},
       keys::kSpace,
       1,
       true},
      {"the pad holding the key: the keyboard adds no press",
       {south_down, KeyDown{keys::kSpace}, KeyUp{keys::kSpace}},
       keys::kSpace,
       1,
       true},
      {"pad and keyboard taking turns count each press",
       {south_down, south_up, KeyDown{keys::kSpace}, KeyUp{keys::kSpace}, south_down},
       keys::kSpace,
       3,
       true},

      {"a flush forgets a button held", {south_down, Flush{}}, keys::kSpace, 0, false},
      {"a button held through a flush stays forgotten as other inputs move",
       {south_down, Flush{}, left_down, stick_x(-20000)},
       keys::kSpace,
       0,
       false},
      {"and then counts again", {south_down, Flush{}, south_up, south_down}, keys::kSpace, 1, true},
      {"after a flush another input on the key still counts",
       {left_down, Flush{}, stick_x(-20000)},
       keys::kLeft,
       1,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyState keys;
    // A fresh KeyState and PadKeys for each case, so no earlier case leaves behind held inputs or
    // counts.
    PadKeys pads(keys);
    Play(c.steps, keys, pads);
    // TakeHits comes before Held here. The test in key_state_test.cpp shows that taking the hits
    // leaves the held state unchanged.
    EXPECT_EQ(keys.TakeHits(c.key), c.hits);
    EXPECT_EQ(keys.Held(c.key), c.held);
  }
}

}  // namespace
}  // namespace sixshot::input

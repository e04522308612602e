// The options screen without a platform: moving between items, changing and
// setting them, a key or button taken by pressing it (swapping with the
// control that had it, the reserved ones refused), taps, and leaving.
#include "options/options_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace sixshot::options {
namespace {

using settings::Control;
using settings::Settings;

// The row of the first item of `kind`.
int RowOf(ItemKind kind, Control control = Control::kLeft) {
  // The rows come from the same list the screen builds when its second argument is true, so they
  // match every screen these tests make with true.
  const std::vector<Item> items = ListItems(true);
  for (size_t i = 0; i < items.size(); ++i) {
    // Only key items are told apart by their control; for any other kind the control argument is
    // ignored and the first item of that kind wins.
    if (items[i].kind == kind && (kind != ItemKind::kKey || items[i].control == control)) {
      return static_cast<int>(i);
    }
  }
  // -1 when no listed item matches the kind, and the control for keys.
  return -1;
}

// An input that moves the choice down by `rows`, with every other field left at its default.
ScreenInput Down(int rows) {
  ScreenInput input;
  input.down = rows;
  return input;
}

// A key by the name the screen hears it as, such as "Z" or "Escape".
ScreenInput Pressed(std::string key) {
  ScreenInput input;
  input.key = std::move(key);
  return input;
}

// One press of select, acting on whichever item is chosen.
ScreenInput Select() {
  ScreenInput input;
  input.select = 1;
  return input;
}

// The first item starts chosen and is the music volume, so three steps left take it to 7 and
// report a change, but not an effects change.
TEST(OptionsScreen, ChoosesWithUpAndDownRoundTheListAndChangesWithLeftAndRight) {
  OptionsScreen screen("here", true);
  Settings s;
  ScreenInput left;
  left.left = 3;
  TickResult result = screen.Tick(left, s);
  EXPECT_TRUE(result.changed);
  EXPECT_FALSE(result.effects_changed);
  EXPECT_EQ(s.music_volume, 7);

  ScreenInput up;
  up.up = 1;  // from the first item to the last
  screen.Tick(up, s);
  EXPECT_EQ(screen.chosen().kind, ItemKind::kBack);
  // From the last item, two steps down wrap round to the second item, the effects volume.
  screen.Tick(Down(2), s);
  ScreenInput right;
  right.right = 1;
  result = screen.Tick(right, s);
  EXPECT_FALSE(result.changed) << "the effects are at their most already";
  // Down(0) is only an empty input with one step left: the effects go down to 9.
  ScreenInput down_left = Down(0);
  down_left.left = 1;
  result = screen.Tick(down_left, s);
  EXPECT_TRUE(result.effects_changed) << "a sound is played to be heard";
  EXPECT_EQ(s.effects_volume, 9);
}

// Each case starts from default keys, chooses the Fire key row and selects it to wait. Fire holds
// "Space" by default, so pressing "Left" gives Fire "Left" and gives the Left control "Space".
TEST(OptionsScreen, AKeyIsTakenByPressingItAndSwapsWithTheControlThatHadIt) {
  const struct {
    const char* name;
    std::string pressed;
    std::array<std::string, 6> want;
    bool waiting_after;
  } cases[] = {
      {"a free key", "Z", {"Left", "Right", "Up", "Down", "Z", "Return"}, false},
      {"another control's key", "Left", {"Space", "Right", "Up", "Down", "Left", "Return"}, false},
      {"Escape cannot be taken", "Escape", Settings{}.keys, true},
      {"nor the pause key", "P", Settings{}.keys, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsScreen screen("here", true);
    Settings s;
    screen.Tick(Down(RowOf(ItemKind::kKey, Control::kFire)), s);
    screen.Tick(Select(), s);
    ASSERT_TRUE(screen.waiting());
    screen.Tick(ScreenInput{}, s);
    EXPECT_TRUE(screen.waiting()) << "nothing pressed yet";
    const TickResult result = screen.Tick(Pressed(c.pressed), s);
    EXPECT_EQ(s.keys, c.want);
    // A change is reported only when the key was taken; a refused key keeps the screen waiting.
    EXPECT_EQ(result.changed, !c.waiting_after);
    EXPECT_EQ(screen.waiting(), c.waiting_after);
  }
}

TEST(OptionsScreen, EscapeWhileWaitingKeepsTheKeyAndOtherwiseLeaves) {
  OptionsScreen screen("here", true);
  Settings s;
  screen.Tick(Down(RowOf(ItemKind::kKey, Control::kUp)), s);
  screen.Tick(Select(), s);
  // Escape comes both as back and as the key "Escape". While waiting it only ends the wait, so the
  // settings stay at their defaults. Sent again, it closes the screen.
  ScreenInput escape;
  escape.back = 1;
  escape.key = "Escape";
  TickResult result = screen.Tick(escape, s);
  EXPECT_FALSE(result.closed);
  EXPECT_FALSE(screen.waiting());
  EXPECT_EQ(s, Settings{});
  result = screen.Tick(escape, s);
  EXPECT_TRUE(result.closed);
}

TEST(OptionsScreen, PadButtonsSwapAsKeysDo) {
  OptionsScreen screen("here", true);
  Settings s;
  // Pressing "back" is refused and the wait goes on. "a" is then taken from Fire, which had it,
  // and Fire gets Start's "start" in return.
  screen.Tick(Down(RowOf(ItemKind::kPadStart)), s);
  screen.Tick(Select(), s);
  ScreenInput back;
  back.pad_button = "back";
  screen.Tick(back, s);
  EXPECT_TRUE(screen.waiting()) << "Back cannot be taken";
  ScreenInput a;
  a.pad_button = "a";
  EXPECT_TRUE(screen.Tick(a, s).changed);
  EXPECT_EQ(s.pad_start, "a");
  EXPECT_EQ(s.pad_fire, "start");
}

TEST(OptionsScreen, TapsChooseSetAndChange) {
  OptionsScreen screen("here", true);
  Settings s;
  // Turned off first so that tapping its name visibly sets it.
  s.fire_by_default = false;
  // A point one unit below the top of the item's row, since rows of kRowHeight start at kRowsTop.
  const auto row_y = [&](ItemKind kind) {
    return kRowsTop + kRowHeight * static_cast<float>(RowOf(kind)) + 1.0f;
  };
  ScreenInput tap;
  tap.taps = {{100.0f, row_y(ItemKind::kFireByDefault)}};  // on its name: set
  EXPECT_TRUE(screen.Tick(tap, s).changed);
  EXPECT_TRUE(s.fire_by_default);
  tap.taps = {{kValueLeft + 1.0f, row_y(ItemKind::kBackdrop)}};  // its left half: down
  screen.Tick(tap, s);
  EXPECT_EQ(s.backdrop, 90);
  tap.taps = {{kValueRight + 1.0f, row_y(ItemKind::kBackdrop)}};  // its right half: up
  screen.Tick(tap, s);
  EXPECT_EQ(s.backdrop, 100);
  // Reset puts every setting back to its default, which counts as a change.
  tap.taps = {{100.0f, row_y(ItemKind::kReset)}};
  EXPECT_TRUE(screen.Tick(tap, s).changed);
  EXPECT_EQ(s, Settings{});
  tap.taps = {{100.0f, row_y(ItemKind::kBack)}};
  EXPECT_TRUE(screen.Tick(tap, s).closed);
}

TEST(OptionsScreen, ShowsWhereTheSettingsAreKept) {
  // With false as the second argument, Draw shows where the settings are kept and has no "Full
  // screen" item.
  OptionsScreen screen("/home/player/.config/sixshot/settings.conf", false);
  bool shown = false;
  for (const OverlayItem& item : screen.Draw(Settings{})) {
    shown = shown || item.text == "Kept in /home/player/.config/sixshot/settings.conf";
    EXPECT_NE(item.text, "Full screen") << "the page asks in its own way";
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace sixshot::options

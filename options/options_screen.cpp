/*
 * Runs the options menu one tick at a time. Tick sends everything to Wait while a key or pad
 * button is being captured; otherwise it handles the taps, then up and down, left and right, back,
 * and select, in that order. Set and Change turn the chosen row into the item rules from
 * options_items, and Tap maps a point to a row with the same row constants Draw uses. The chosen
 * row, the waiting state and the note last between ticks until Open resets them; Draw only reads
 * them, together with the settings, to build overlay items.
 */
#include "options/options_screen.h"

#include <utility>

#include "settings/setting_table.h"

namespace sixshot::options {
namespace {

using settings::Settings;

// The screen's size in picture coordinates; Tap ignores taps outside 0 to kWidth.
constexpr float kWidth = 640.0f;
constexpr float kHeight = 480.0f;
constexpr float kLabelX = 48.0f;
constexpr float kMarkerX = 24.0f;
constexpr float kArrowLeftX = 320.0f;
constexpr float kValueX = 344.0f;
constexpr float kArrowRightX = 600.0f;
// The longest footer line, in characters, that Fitted leaves whole.
constexpr size_t kFootColumns = 76;

// The end of a long path is the part that tells where it is.
std::string Fitted(const std::string& line) {
  if (line.size() <= kFootColumns) return line;
  // Keeps the last 73 characters after "...", so a 100-character line becomes 3 + 73 = 76.
  return "..." + line.substr(line.size() - (kFootColumns - 3));
}

}  // namespace

// The items are built once, so with_full_screen fixes the row count for the screen's whole life.
OptionsScreen::OptionsScreen(std::string where, bool with_full_screen)
    : where_(std::move(where)), items_(ListItems(with_full_screen)) {}

void OptionsScreen::Open() {
  chosen_ = 0;
  waiting_ = Waiting::kNothing;
  note_.clear();
}

TickResult OptionsScreen::Tick(const ScreenInput& input, Settings& settings) {
  // While waiting, the whole tick's input goes to Wait alone, so a tap only gives up and does
  // nothing else.
  if (waiting_ != Waiting::kNothing) return Wait(input, settings);
  TickResult result;
  for (const PicturePoint& tap : input.taps) {
    Tap(tap, settings, result);
    // Stops at the first tap that closes or starts a wait; later taps and the tick's key presses
    // are then dropped.
    if (result.closed || waiting_ != Waiting::kNothing) return result;
  }
  const int rows = static_cast<int>(items_.size());
  // The inner % can be negative in C++, so rows is added before the second %. With 14 rows, chosen
  // 0 and one up: (0 - 1) % 14 = -1, then (-1 + 14) % 14 = 13, the last row. items_ always has at
  // least 11 entries, so rows is never zero.
  const int moved = ((static_cast<int>(chosen_) + input.down - input.up) % rows + rows) % rows;
  chosen_ = static_cast<size_t>(moved);
  // Left and right act on the row chosen after moving, one step per press.
  for (int i = 0; i < input.left; ++i) result.changed |= Change(-1, settings).changed;
  for (int i = 0; i < input.right; ++i) result.changed |= Change(+1, settings).changed;
  result.effects_changed = result.changed && items_[chosen_].kind == ItemKind::kEffects;
  // Back is looked at before select, so both in one tick close the screen without setting
  // anything.
  if (input.back > 0) {
    result.closed = true;
    return result;
  }
  if (input.select > 0) {
    // Set may start a wait; the next tick then goes to Wait.
    const TickResult set = Set(settings);
    result.changed |= set.changed;
    result.closed |= set.closed;
  }
  return result;
}

TickResult OptionsScreen::Wait(const ScreenInput& input, Settings& settings) {
  TickResult result;
  // The kind of wait decides which input is read: the key's name or the pad button's.
  const bool key = waiting_ == Waiting::kKey;
  // Escape, a pad's Back or a tap gives up, and Escape is no key to take.
  if (input.back > 0 || !input.taps.empty()) {
    waiting_ = Waiting::kNothing;
    return result;
  }
  const std::string& pressed = key ? input.key : input.pad_button;
  // An empty name means nothing was pressed this tick, so the wait goes on.
  if (pressed.empty()) return result;
  const bool reserved =
      key ? settings::IsReservedKey(pressed) : settings::IsReservedPadButton(pressed);
  // A reserved name leaves the wait in place and shows why in the note.
  if (reserved) {
    note_ = pressed + " cannot be taken: choose another";
    return result;
  }
  // chosen_ is still the row that started the wait, since Tick never moves it while waiting.
  const Item& item = items_[chosen_];
  if (key) {
    AssignKey(settings, item.control, pressed);
  } else {
    // The kind decides which button is set: fire for kPadFire, start otherwise.
    AssignPadButton(settings, item.kind == ItemKind::kPadFire, pressed);
  }
  waiting_ = Waiting::kNothing;
  note_.clear();
  result.changed = true;
  return result;
}

TickResult OptionsScreen::Set(Settings& settings) {
  TickResult result;
  const Item& item = items_[chosen_];
  switch (item.kind) {
    case ItemKind::kKey:
      waiting_ = Waiting::kKey;
      break;
    case ItemKind::kPadFire:
    case ItemKind::kPadStart:
      waiting_ = Waiting::kPadButton;
      break;
    case ItemKind::kReset:
      // Reports a change only when the settings differed from the defaults; the note is shown
      // either way.
      result.changed = !(settings == Settings{});
      settings = Settings{};
      note_ = "Every setting is at its default.";
      break;
    case ItemKind::kBack:
      result.closed = true;
      break;
    case ItemKind::kMusic:
    case ItemKind::kEffects:
    case ItemKind::kBackdrop:
      // Fire on these rows does nothing.
      break;  // left and right change them
    default:
      // Only full screen and the four yes/no items reach here, so fire steps a choice forward or
      // flips yes and no.
      result = Change(+1, settings);
      break;
  }
  return result;
}

TickResult OptionsScreen::Change(int direction, Settings& settings) {
  TickResult result;
  result.changed = Adjust(items_[chosen_], direction, settings);
  // Flagged so the caller can play an effect at the new level.
  result.effects_changed = result.changed && items_[chosen_].kind == ItemKind::kEffects;
  return result;
}

void OptionsScreen::Tap(const PicturePoint& tap, Settings& settings, TickResult& result) {
  // Taps above the rows or outside the screen's width do nothing; a negative y is caught here,
  // before the cast.
  if (tap.y < kRowsTop || tap.x < 0.0f || tap.x >= kWidth) return;
  // For example, y 95 gives (95 - 50) / 20 = 2.25, which becomes row 2.
  const auto row = static_cast<size_t>((tap.y - kRowsTop) / kRowHeight);
  if (row >= items_.size()) return;
  chosen_ = row;
  TickResult done;
  // On an adjustable row, a tap from x 300 to 560 steps down and from 560 to the edge steps up. A
  // tap anywhere else, or on any other row, sets the item.
  if (Adjustable(items_[row]) && tap.x >= kValueLeft) {
    done = Change(tap.x < kValueRight ? -1 : +1, settings);
  } else {
    done = Set(settings);
  }
  // ORed in, so several taps in one tick add up.
  result.changed |= done.changed;
  result.effects_changed |= done.effects_changed;
  result.closed |= done.closed;
}

std::vector<OverlayItem> OptionsScreen::Draw(const Settings& settings) const {
  std::vector<OverlayItem> out;
  // The full-size box goes first so every later item draws over it.
  out.push_back(OverlayItem::Box(0.0f, 0.0f, kWidth, kHeight, 8, 8, 32));
  out.push_back(OverlayItem::Text("OPTIONS", kLabelX, 10.0f, 2.0f));
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    // Uses the same kRowsTop and kRowHeight as Tap, so a drawn row and its tap area coincide.
    const float y = kRowsTop + kRowHeight * static_cast<float>(i);
    const float text_y = y + 2.0f;
    const bool chosen = i == chosen_;
    // The chosen row shows by its marker and its box, not by a colour alone.
    if (chosen) {
      out.push_back(OverlayItem::Box(16.0f, y, kWidth - 32.0f, kRowHeight, 48, 48, 112));
      out.push_back(OverlayItem::Text(">", kMarkerX, text_y));
    }
    out.push_back(OverlayItem::Text(Label(item), kLabelX, text_y));
    // The row being waited on shows a prompt in place of its value and arrows.
    if (chosen && waiting_ != Waiting::kNothing) {
      out.push_back(OverlayItem::Text(waiting_ == Waiting::kKey ? "press a key (Escape: keep it)"
                                                                : "press a button (Back: keep it)",
                                      kValueX, text_y, 1.0f, 255, 230, 96));
      continue;
    }
    const std::string value = ValueText(item, settings);
    if (Adjustable(item)) {
      out.push_back(OverlayItem::Text("<", kArrowLeftX, text_y));
      out.push_back(OverlayItem::Text(">", kArrowRightX, text_y));
    }
    if (!value.empty()) out.push_back(OverlayItem::Text(value, kValueX, text_y));
  }
  // The footer starts 6 below the last row, so it follows the item count.
  const float foot = kRowsTop + kRowHeight * static_cast<float>(items_.size()) + 6.0f;
  out.push_back(
      OverlayItem::Text("Up, down: choose   Left, right: change   Fire, start: set   Escape: back",
                        16.0f, foot, 1.0f, 200, 200, 200));
  out.push_back(
      OverlayItem::Text(Fitted("Kept in " + where_), 16.0f, foot + 18.0f, 1.0f, 200, 200, 200));
  if (!note_.empty()) {
    out.push_back(OverlayItem::Text(Fitted(note_), 16.0f, foot + 36.0f, 1.0f, 255, 230, 96));
  }
  return out;
}

}  // namespace sixshot::options

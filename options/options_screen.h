// The options screen, the same on the desktop and in the web page: a list of
// items over the picture, chosen with up and down, changed with left and
// right, set with fire or start, left with Escape (a pad's Back); a tap on an
// item chooses and sets it, on its arrows changes it. A key or pad button is
// chosen by pressing it (Escape, a pad's Back or a tap gives up), and a key
// another control had swaps places. It shows where the settings are kept.
// Pure: it reads what the player did and draws with the program's overlay.
#pragma once

#include <string>
#include <vector>

#include "options/options_items.h"
#include "platform/program_platform.h"
#include "settings/settings.h"

namespace sixshot::options {

// What the player did since the screen's last tick. The key and button are
// the ones pressed last, by name; up to select count the presses of the
// player's own keys and buttons for the controls.
struct ScreenInput {
  int up = 0;
  int down = 0;
  int left = 0;
  int right = 0;
  int select = 0;
  int back = 0;
  std::string key;
  std::string pad_button;
  std::vector<PicturePoint> taps;
};

struct TickResult {
  bool changed = false;          // the settings changed: apply and keep them
  bool effects_changed = false;  // the effects' level: play one to be heard
  bool closed = false;
};

class OptionsScreen {
 public:
  // `where` says where the settings are kept; `with_full_screen` whether the
  // display at start is one of the items.
  OptionsScreen(std::string where, bool with_full_screen);

  // Opened anew: the first item chosen, nothing waited for, no note.
  void Open();
  TickResult Tick(const ScreenInput& input, settings::Settings& settings);
  // The whole screen over the picture.
  std::vector<OverlayItem> Draw(const settings::Settings& settings) const;
  // A line at the foot until the screen is opened again ("cannot save ...").
  void SetNote(std::string note) { note_ = std::move(note); }

  // For tests: the item chosen, and whether a key or button is waited for.
  const Item& chosen() const { return items_[chosen_]; }
  bool waiting() const { return waiting_ != Waiting::kNothing; }

 private:
  enum class Waiting { kNothing, kKey, kPadButton };

  TickResult Wait(const ScreenInput& input, settings::Settings& settings);
  // Sets the chosen item (fire, start, or a tap on it).
  TickResult Set(settings::Settings& settings);
  TickResult Change(int direction, settings::Settings& settings);
  void Tap(const PicturePoint& tap, settings::Settings& settings, TickResult& result);

  std::string where_;
  std::vector<Item> items_;
  size_t chosen_ = 0;
  Waiting waiting_ = Waiting::kNothing;
  std::string note_;
};

// The screen's rows, for drawing and taps: the top of item i's row.
inline constexpr float kRowsTop = 50.0f;
inline constexpr float kRowHeight = 20.0f;
// Taps left of this on a row choose and set it; from here to kValueRight
// they change it down, right of kValueRight up.
inline constexpr float kValueLeft = 300.0f;
inline constexpr float kValueRight = 560.0f;

}  // namespace sixshot::options

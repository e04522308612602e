// The player's settings, every one with its default: sound levels, the
// display at start, the keys and pad buttons of the six controls, fire held by
// default, the backdrop's brightness, what is drawn on top of the game and
// pausing when the window loses the focus; and the world board's address and
// whether new best runs go to it by themselves. None of them is part of the
// game: each acts before the keys reach it or after it has drawn and sounded.
#pragma once

#include <array>
#include <string>

namespace sixshot::settings {

enum class FullScreen { kAsk, kAlways, kNever };

// The six controls a player chooses keys and buttons for, in this order
// wherever they are listed.
enum class Control { kLeft, kRight, kUp, kDown, kFire, kStart };
constexpr int kControls = 6;

// The most a volume goes to: as loud as the sounds were made.
constexpr int kMostVolume = 10;
constexpr int kFullBackdrop = 100;

struct Settings {
  int music_volume = kMostVolume;    // 0 to 10
  int effects_volume = kMostVolume;  // 0 to 10
  FullScreen full_screen = FullScreen::kAsk;
  // Key names as the desktop's SDL names them, by Control.
  std::array<std::string, kControls> keys = {"Left", "Right", "Up", "Down", "Space", "Return"};
  // Game controller buttons as SDL names them.
  std::string pad_fire = "a";
  std::string pad_start = "start";
  bool fire_by_default = false;  // the ship fires unless fire is held
  int backdrop = kFullBackdrop;  // per cent of its brightness
  bool show_hit_area = false;
  bool show_keys = false;
  bool pause_on_focus_loss = true;
  // The world board's address (settings/board_address.h); empty: no board, and
  // no use of the network at all.
  std::string board;
  // With a board: a session that makes a new best run sends it by itself.
  bool auto_submit = false;

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace sixshot::settings

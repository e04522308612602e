// What the real program's platforms (the desktop's and the web page's) offer
// the program's session besides the game's Platform: which keys and pad
// buttons hold the game's keys, the keys and buttons pressed by name (for
// choosing them), taps on the picture, the window's focus lost, the sound's
// levels and the music held, and what is drawn over the game's picture. None
// of it reaches the game: the choice of keys acts before a frame's snapshot
// of them, the rest after the game has drawn and sounded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace sixshot {

// The game's keys that the player's six controls hold, in the order the
// controls are listed everywhere: left, right, up, down, fire, start.
inline constexpr std::array<int, 6> kControlKeys = {keys::kLeft, keys::kRight, keys::kUp,
                                                    keys::kDown, keys::kSpace, keys::kEnter};

// Keys the program answers to itself, outside the game: a pad's Start holds
// the pause key too, its north button the options key, its west button the
// best runs' key, and its shoulders a playback's slower and faster (codes no
// key of the keyboard holds).
namespace program_keys {
constexpr int kPause = 'P';
constexpr int kOptions = 'O';
constexpr int kRuns = 'R';
constexpr int kSlower = 0xF0;
constexpr int kFaster = 0xF1;
// A key whose own game key the controls took from it (the arrows, the space
// bar, Return) holds this code instead: the options screen answers to the
// arrows and Return whatever the controls are, the game never sees them.
constexpr int Spare(int game_key) {
  return 0x80 | game_key;
}
}  // namespace program_keys

// The keys (by SDL's key names) and pad buttons (by SDL's game controller
// button names) the player chose for the controls. A key held holds its
// control's game key, and no longer the game key of its own name: with fire
// on Z, the space bar fires no more (it holds program_keys::Spare(space)
// instead). The d-pad and left stick steer, a pad's
// Back is Escape, and the keys the game does not take (Y, N, Escape, P, O, R,
// the digits) are always themselves.
struct ControlChoice {
  std::array<std::string, 6> keys = {"Left", "Right", "Up", "Down", "Space", "Return"};
  std::string pad_fire = "a";
  std::string pad_start = "start";
};

// A box or a line of text drawn over the game's picture when it is shown, in
// the picture's own pixels (640x480, wherever it lies on the screen).
struct OverlayItem {
  enum class Kind { kBox, kText };
  Kind kind = Kind::kText;
  float x = 0.0f;  // top left
  float y = 0.0f;
  float width = 0.0f;  // a box's size
  float height = 0.0f;
  float scale = 1.0f;  // a text's glyph pixel, in picture pixels
  std::string text;
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;

  static OverlayItem Box(float x, float y, float width, float height, uint8_t red, uint8_t green,
                         uint8_t blue) {
    return {Kind::kBox, x, y, width, height, 1.0f, {}, red, green, blue};
  }
  static OverlayItem Text(std::string text, float x, float y, float scale = 1.0f, uint8_t red = 255,
                          uint8_t green = 255, uint8_t blue = 255) {
    return {Kind::kText, x, y, 0.0f, 0.0f, scale, std::move(text), red, green, blue};
  }
};

struct PicturePoint {
  float x = 0.0f;
  float y = 0.0f;
};

class ProgramPlatform {
 public:
  virtual ~ProgramPlatform() = default;

  // Keys and buttons: from now on (what was held is let go).
  virtual void SetControls(const ControlChoice& choice) = 0;
  // A key's or button's name in its own spelling ("space" -> "Space"), or
  // empty when nothing is called that here.
  virtual std::string KeyName(std::string_view name) const = 0;
  virtual std::string PadButtonName(std::string_view name) const = 0;
  // The name of the key or pad button pressed last since last asked, or empty.
  virtual std::string TakePressedKey() = 0;
  virtual std::string TakePressedPadButton() = 0;
  virtual bool PadConnected() = 0;
  // Where the player tapped or clicked on the picture since last asked.
  virtual std::vector<PicturePoint> TakeTaps() = 0;
  // True once for each time the window (or the page) lost the focus.
  virtual bool TakeFocusLost() = 0;

  // Sound: 1 is as loud as the sounds were made, 0 silent. Music is every
  // sound that loops.
  virtual void SetSoundLevels(float music, float effects) = 0;
  // Held, the music stops where it is; let go, it goes on from there.
  virtual void HoldMusic(bool held) = 0;

  // Drawn over the picture at every present from now on, until replaced.
  virtual void SetOverlay(std::vector<OverlayItem> items) = 0;
};

}  // namespace sixshot

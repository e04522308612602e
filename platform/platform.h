// The one boundary between the game and the machine. The game logic sees the
// display, keyboard, pacing, audio and process only through this class. Five
// classes implement it: the desktop's (platform/desktop/), the web page's
// (platform/web/), the session's around either (session/), the headless one
// of the simulator and the checks of recordings (replay/), and the tests'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixshot {

// Handles to things the platform owns. A handle of 0 is "none": an image or
// sound that failed to load, or no channel.
struct Image {
  int32_t handle = 0;
  explicit operator bool() const { return handle != 0; }
  friend bool operator==(Image, Image) = default;
};

struct Sound {
  int32_t handle = 0;
  explicit operator bool() const { return handle != 0; }
  friend bool operator==(Sound, Sound) = default;
};

struct Channel {
  int32_t handle = 0;
  explicit operator bool() const { return handle != 0; }
  friend bool operator==(Channel, Channel) = default;
};

// Virtual-key codes the game asks about. Letters are their capital's code.
namespace keys {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kN = 78;
constexpr int kY = 89;
// Every code is below this.
constexpr int kCodeCount = 256;
}  // namespace keys

// Image options: the game always loads masked and filtered.
constexpr int kImageMasked = 1;
constexpr int kImageFiltered = 2;
constexpr int kDefaultImageOptions = kImageMasked | kImageFiltered;

// Sound load flags: bit 0 makes the sound loop.
constexpr int kSoundLoops = 1;

class Platform {
 public:
  virtual ~Platform() = default;

  // Display and drawing. Positions and scales are never rounded to pixels.
  // Each platform paces the frames its own way (60 a second).
  virtual void OpenDisplay(int width, int height, bool full_screen) = 0;
  virtual void PresentFrame() = 0;
  virtual void DrawImageFrame(Image image, float x, float y, int frame) = 0;
  virtual void DrawTextAt(std::string_view text, float x, float y) = 0;
  virtual void SetDrawColour(int red, int green, int blue) = 0;
  virtual void SetDrawScale(float scale_x, float scale_y) = 0;
  virtual void SetMaskColour(int red, int green, int blue) = 0;
  virtual Image LoadFrameImage(const std::string& path, int cell_width, int cell_height,
                               int first_cell, int cell_count, int options) = 0;
  virtual void HidePointer() = 0;

  // Keyboard, polled. Both first process pending window events.
  // KeyHitCount returns the presses since the key was last asked and resets them.
  // A key asked again before the next PresentFrame means a loop is waiting for
  // input without drawing (the display prompt): a platform with a real keyboard
  // may then wait a few milliseconds for an event, when none is pending, instead
  // of letting the loop spin. Headless platforms answer at once.
  virtual int KeyHitCount(int key) = 0;
  virtual int KeyHeld(int key) = 0;

  // Closes the display and the audio output and ends the process (with status
  // 0, unless the program told its platform otherwise).
  // Platforms that cannot end the process (the simulator, tests) record it and return.
  virtual void EndProgram() = 0;

  // Audio.
  virtual Sound LoadSoundFile(const std::string& path, int flags) = 0;
  virtual Channel AllocateChannel() = 0;
  virtual Channel StartSound(Sound sound, Channel channel) = 0;
};

}  // namespace sixshot

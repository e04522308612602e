// A private X server for tests: an Xvfb on a display number it picks itself,
// screenshots and the pointer read through Xlib, and key events sent with
// xdotool. Programs run against it as child processes (child_process.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

struct _XDisplay;  // Xlib's Display

namespace sixshot::testing {

// True when an Xvfb program is on the PATH.
bool XvfbAvailable();

class XvfbServer {
 public:
  // Starts a screen of the given size; false with a reason on failure.
  bool Start(int width, int height, std::string& error);
  const std::string& display_name() const { return display_; }

 private:
  ChildProcess process_;
  std::string display_;
};

struct Screenshot {
  using Rgb = std::array<uint8_t, 3>;
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top
  Rgb At(int x, int y) const { return pixels[size_t(y) * width + size_t(x)]; }
  // How many pixels of the rectangle have exactly this colour.
  int Count(int left, int top, int right, int bottom, Rgb colour) const;
};

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
  // As a failed comparison shows it: 640x480+0+0.
  friend std::ostream& operator<<(std::ostream& out, const WindowGeometry& g) {
    return out << g.width << 'x' << g.height << '+' << g.x << '+' << g.y;
  }
};

class XConnection {
 public:
  ~XConnection();
  bool Open(const std::string& display_name);
  // The top-level window of that title, or 0 when none appears in time.
  unsigned long FindWindow(const std::string& title, int timeout_ms);
  // Every top-level window of that title shown now (two programs at once).
  std::vector<unsigned long> FindWindows(const std::string& title);
  // The window of that title that replaced `old` (the program makes its window
  // anew after the prompt), once it is `width` wide (0: any width); 0 when none
  // appears in time.
  unsigned long FindReplacement(const std::string& title, unsigned long old, int width,
                                int timeout_ms);
  bool WindowExists(unsigned long window);
  WindowGeometry Geometry(unsigned long window);
  Screenshot Capture(unsigned long window);  // 0 for the whole screen
  // Screenshots of the window until one passes `ok`; false on time-out, with
  // the last one in `shot`.
  bool WaitForCapture(unsigned long window, const std::function<bool(const Screenshot&)>& ok,
                      Screenshot& shot, int timeout_ms);
  // Whether the pointer's current cursor image has any visible pixel.
  bool CursorVisible();

 private:
  ::_XDisplay* display_ = nullptr;
};

// Runs xdotool with these arguments on the display; returns its exit status.
int Xdotool(const std::string& display_name, const std::vector<std::string>& args);

}  // namespace sixshot::testing

/*
 * Starts a private Xvfb and reads back the display number it chose, then works against that
 * display through one Xlib connection per XConnection. Open must succeed before any other
 * XConnection method, since each uses the connection it stores. Window lookups poll the root's
 * direct children by title through WaitUntil, and captures turn a window's pixels into a
 * Screenshot of RGB triples. The pointer's visibility comes from the XFixes cursor image, and key
 * input is sent by running xdotool as a child process with DISPLAY set.
 */
#include "tests/support/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace sixshot::testing {

bool XvfbAvailable() {
  return OnPath("Xvfb");
}

bool XvfbServer::Start(int width, int height, std::string& error) {
  // Xvfb picks a free display itself and writes its number to this pipe, whose
  // write end it inherits.
  int fds[2];
  if (pipe(fds) != 0) {
    error = "no pipe";
    return false;
  }
  // For 640 by 480 this gives "640x480x24", a 24-bit screen.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const bool started =
      process_.StartTiedToThisThread({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                      screen, "-nolisten", "tcp", "-noreset"});
  // The parent drops its copy of the write end, so an Xvfb that exits without writing ends the
  // read with end-of-file instead of the 10 s wait.
  close(fds[1]);
  std::string number;
  if (started) {
    // Bytes are read one at a time until a newline, end-of-file, a failed read or 10 s without a
    // byte; "1\n" becomes the display ":1".
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  }
  close(fds[0]);
  // An empty number covers both a failed start and an Xvfb that never reported.
  if (number.empty()) {
    error = started ? "Xvfb did not report a display" : "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  return true;
}

int Screenshot::Count(int left, int top, int right, int bottom, Rgb colour) const {
  int n = 0;
  // The rectangle is clipped to the image, with right and bottom exclusive: left -5 and right 3
  // count columns 0 to 2.
  for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width); ++x) n += At(x, y) == colour;
  }
  return n;
}

XConnection::~XConnection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool XConnection::Open(const std::string& display_name) {
  display_ = XOpenDisplay(display_name.c_str());
  return display_ != nullptr;
}

namespace {

// The viewable top-level windows of that title, in the server's order.
std::vector<unsigned long> AllNamed(Display* display, Window parent, const std::string& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  std::vector<unsigned long> found;
  // Only direct children of `parent` are examined, not deeper descendants.
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found.push_back(children[i]);
      }
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

unsigned long FindNamed(Display* display, Window parent, const std::string& title) {
  const std::vector<unsigned long> found = AllNamed(display, parent, title);
  return found.empty() ? 0 : found.front();
}

// Returning 0 drops X errors such as BadWindow from a window that disappears between XQueryTree
// and the calls on it; Xlib's default handler would end the process.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

unsigned long XConnection::FindWindow(const std::string& title, int timeout_ms) {
  unsigned long window = 0;
  XSetErrorHandler(IgnoreErrors);
  WaitUntil(timeout_ms, [&] {
    window = FindNamed(display_, DefaultRootWindow(display_), title);
    return window != 0;
  });
  return window;
}

std::vector<unsigned long> XConnection::FindWindows(const std::string& title) {
  XSetErrorHandler(IgnoreErrors);
  return AllNamed(display_, DefaultRootWindow(display_), title);
}

unsigned long XConnection::FindReplacement(const std::string& title, unsigned long old, int width,
                                           int timeout_ms) {
  unsigned long window = 0;
  WaitUntil(timeout_ms, [&] {
    window = FindWindow(title, 0);
    // The old window, or a new one of another width while `width` is not 0, keeps the wait going.
    return window != 0 && window != old && (width == 0 || Geometry(window).width == width);
  });
  return window != old ? window : 0;
}

bool XConnection::WaitForCapture(unsigned long window,
                                 const std::function<bool(const Screenshot&)>& ok, Screenshot& shot,
                                 int timeout_ms) {
  return WaitUntil(timeout_ms, [&] {
    shot = Capture(window);
    // A failed capture has width 0 and is rejected before `ok` sees it.
    return shot.width > 0 && ok(shot);
  });
}

bool XConnection::WindowExists(unsigned long window) {
  XWindowAttributes attributes;
  // XSync makes the server handle every queued request first, so a window destroyed by earlier
  // requests is reported as gone.
  XSync(display_, False);
  return XGetWindowAttributes(display_, window, &attributes) != 0;
}

WindowGeometry XConnection::Geometry(unsigned long window) {
  XWindowAttributes a;
  // On failure all four fields stay 0.
  if (XGetWindowAttributes(display_, window, &a) == 0) return {};
  int x = 0, y = 0;
  Window child = 0;
  // Translating the window's origin into root coordinates gives its position on the screen.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return WindowGeometry{x, y, a.width, a.height};
}

Screenshot XConnection::Capture(unsigned long window) {
  const Window target = window != 0 ? window : DefaultRootWindow(display_);
  const WindowGeometry g = Geometry(target);
  Screenshot shot;
  XImage* image =
      XGetImage(display_, target, 0, 0, unsigned(g.width), unsigned(g.height), AllPlanes, ZPixmap);
  if (image == nullptr) return shot;
  shot.width = g.width;
  shot.height = g.height;
  shot.pixels.resize(size_t(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // The masks are applied, then the results are shifted by fixed amounts; with masks 0xff0000,
      // 0xff00 and 0xff, 0x336699 becomes {0x33, 0x66, 0x99}.
      const unsigned long p = XGetPixel(image, x, y);
      shot.pixels[size_t(y) * g.width + x] = {uint8_t((p & image->red_mask) >> 16),
                                              uint8_t((p & image->green_mask) >> 8),
                                              uint8_t(p & image->blue_mask)};
    }
  }
  XDestroyImage(image);
  return shot;
}

bool XConnection::CursorVisible() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (cursor == nullptr) return false;
  bool visible = false;
  for (int i = 0; i < cursor->width * cursor->height && !visible; ++i) {
    // The top byte of each ARGB cursor pixel is its alpha; the first non-zero alpha ends the
    // search.
    visible = (cursor->pixels[i] >> 24) != 0;
  }
  XFree(cursor);
  return visible;
}

int Xdotool(const std::string& display_name, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess process;
  int status = -1;
  if (!process.Start(argv, {"DISPLAY=" + display_name}, "", "")) return -1;
  // -1 means xdotool could not be started or did not end within 10 s, apart from its own exit
  // status.
  if (!process.WaitForExit(10000, status)) return -1;
  return status;
}

}  // namespace sixshot::testing

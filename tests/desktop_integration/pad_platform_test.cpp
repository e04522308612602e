// The desktop platform's own window under a private Xvfb with a virtual pad
// plugged in after the display opened: the pad answers KeyHeld and
// KeyHitCount like the keyboard (its south button the prompt's Y as well),
// and losing focus lets go of its keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/desktop/desktop_platform.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/x_session.h"

// Under LeakSanitizer: blocks the desktop bus library keeps until the process
// ends are its own.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace sixshot::testing {
namespace {

using Clock = std::chrono::steady_clock;

TEST(PadOnThePlatform, PluggedInMidGameItSteersFiresAndLetsGoOnFocusLoss) {
  if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
  XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start(800, 600, error)) << error;
  setenv("DISPLAY", server.display_name().c_str(), 1);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL is left running at the end, as the program leaves it.
  static desktop::DesktopPlatform* platform = new desktop::DesktopPlatform(nullptr);
  desktop::DesktopPlatform& p = *platform;
  p.OpenDisplay(640, 480, false);

  // Pads are heard only while the game's window has the keyboard focus.
  XConnection x;
  ASSERT_TRUE(x.Open(server.display_name()));
  const unsigned long window = x.FindWindow("Sixshot", 5000);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(Xdotool(server.display_name(), {"windowfocus", std::to_string(window)}), 0);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (SDL_GetKeyboardFocus() != p.window() && Clock::now() < deadline) {
    p.KeyHeld(keys::kSpace);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(SDL_GetKeyboardFocus(), p.window());
  p.KeyHitCount(keys::kSpace);  // forget the flush the focus brought

  testkit::VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  p.KeyHeld(keys::kSpace);  // the platform hears of the new pad

  pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_EQ(p.KeyHeld(keys::kSpace), 1);
  EXPECT_EQ(p.KeyHeld(keys::kRight), 1);
  EXPECT_EQ(p.KeyHitCount(keys::kSpace), 1);
  p.PresentFrame();
  EXPECT_EQ(p.KeyHitCount(keys::kSpace), 0) << "a button held is one press";
  // The south button answers the display prompt's Y too (the east one its N).
  EXPECT_EQ(p.KeyHitCount(keys::kY), 1);
  EXPECT_EQ(p.KeyHitCount(keys::kN), 0);

  // Switching away forgets the pad's keys as it forgets the keyboard's.
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = SDL_GetWindowID(p.window());
  SDL_PushEvent(&lost);
  EXPECT_EQ(p.KeyHeld(keys::kSpace), 0);
  EXPECT_EQ(p.KeyHeld(keys::kRight), 0);

  // Let go and pressed again, the button counts once more.
  pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
  p.KeyHeld(keys::kSpace);
  pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(p.KeyHitCount(keys::kSpace), 1);

  // Unplugged while held, it lets go.
  pad.Unplug();
  EXPECT_EQ(p.KeyHeld(keys::kSpace), 0);
}

}  // namespace
}  // namespace sixshot::testing

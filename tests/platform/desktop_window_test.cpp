// The desktop platform's own window under a private Xvfb. Key events as SDL
// delivers them for other keyboard layouts, pushed into the platform's event
// queue: letters answer as the layout labels them, and a key is let go as what
// it was pressed as. Frames presented through the pacing keep to the schedule.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/desktop/desktop_platform.h"
#include "tests/support/x_session.h"

// Under LeakSanitizer: blocks the desktop bus library keeps until the process
// ends are its own.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace sixshot::testing {
namespace {

using Clock = std::chrono::steady_clock;

class DesktopWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!XvfbAvailable()) return;
    server_ = new XvfbServer;
    std::string error;
    if (!server_->Start(800, 600, error)) return;
    setenv("DISPLAY", server_->display_name().c_str(), 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    // SDL and the platform are left running at the end, as the program leaves them.
    platform_ = new desktop::DesktopPlatform(nullptr);
    platform_->OpenDisplay(640, 480, false);
    // Focus moving to the window forgets every key: let it happen first.
    XConnection x;
    if (x.Open(server_->display_name())) {
      const unsigned long window = x.FindWindow("Sixshot", 5000);
      if (window != 0) Xdotool(server_->display_name(), {"windowfocus", std::to_string(window)});
    }
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (SDL_GetKeyboardFocus() != platform_->window() && Clock::now() < deadline) {
      platform_->KeyHeld(keys::kSpace);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  void SetUp() override {
    if (platform_ == nullptr) GTEST_SKIP() << "no Xvfb or no window on this machine";
  }

  // A key going down or up as SDL reports it: its position and the layout's code.
  static void Push(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(platform_->window());
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  static XvfbServer* server_;
  static desktop::DesktopPlatform* platform_;
};

XvfbServer* DesktopWindow::server_ = nullptr;
desktop::DesktopPlatform* DesktopWindow::platform_ = nullptr;

TEST_F(DesktopWindow, LettersAnswerAsTheLayoutLabelsThem) {
  desktop::DesktopPlatform& p = *platform_;
  const struct {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int key;      // what the game hears
    int not_key;  // what the position alone would have said
  } cases[] = {
      {"German Y (where US has Z)", SDL_SCANCODE_Z, SDLK_y, keys::kY, 'Z'},
      {"German Z (where US has Y)", SDL_SCANCODE_Y, SDLK_z, 'Z', keys::kY},
      {"Dvorak N (where US has L)", SDL_SCANCODE_L, SDLK_n, keys::kN, 'L'},
      {"Dvorak L (where US has P)", SDL_SCANCODE_P, SDLK_l, 'L', 'P'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Push(SDL_KEYDOWN, c.scancode, c.sym);
    EXPECT_EQ(p.KeyHitCount(c.not_key), 0);
    EXPECT_EQ(p.KeyHeld(c.not_key), 0);
    EXPECT_EQ(p.KeyHeld(c.key), 1);
    EXPECT_EQ(p.KeyHitCount(c.key), 1);
    Push(SDL_KEYUP, c.scancode, c.sym);
    EXPECT_EQ(p.KeyHeld(c.key), 0);
    p.PresentFrame();
  }
}

TEST_F(DesktopWindow, AKeyIsLetGoAsWhatItWasPressedAs) {
  desktop::DesktopPlatform& p = *platform_;
  // Y pressed on a German layout; the layout turns US before it is let go, so
  // the same key now reports z.
  Push(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_y);
  EXPECT_EQ(p.KeyHeld(keys::kY), 1);
  Push(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z);
  EXPECT_EQ(p.KeyHeld(keys::kY), 0) << "Y let go";
  EXPECT_EQ(p.KeyHitCount(keys::kY), 1);

  // Z held on the keyboard's other key meanwhile stays held.
  Push(SDL_KEYDOWN, SDL_SCANCODE_Y, SDLK_z);
  Push(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_y);
  Push(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z);
  EXPECT_EQ(p.KeyHeld('Z'), 1) << "the other key's Z is still down";
  EXPECT_EQ(p.KeyHeld(keys::kY), 0);
  Push(SDL_KEYUP, SDL_SCANCODE_Y, SDLK_y);
  EXPECT_EQ(p.KeyHeld('Z'), 0);
  p.KeyHitCount('Z');
  p.KeyHitCount(keys::kY);
  p.PresentFrame();
}

// Frames presented through the pacing keep to the schedule: however fast the
// swaps return, sixty presents take a second. (No upper bound: a busy machine
// may make them slower.)
TEST_F(DesktopWindow, PresentsKeepToSixtyASecond) {
  desktop::DesktopPlatform& p = *platform_;
  p.PresentFrame();  // a late first frame restarts the schedule from here
  const auto start = Clock::now();
  for (int frame = 0; frame < 60; ++frame) p.PresentFrame();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_GE(took.count(), 950) << "sixty presents in " << took.count() << " ms";
}

}  // namespace
}  // namespace sixshot::testing

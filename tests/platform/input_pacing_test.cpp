// The keyboard state, the key map, the 60-a-second schedule and the vsync
// verdict: the desktop platform's rules that need no window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/key_map.h"
#include "platform/desktop/key_state.h"
#include "platform/desktop/pacing_schedule.h"
#include "platform/desktop/vsync_probe.h"
#include "platform/platform.h"
#include "platform/render/letterbox.h"

namespace sixshot::desktop {
namespace {

using render::FitCanvas;
using render::Viewport;

TEST(KeyState, CountsPressesUntilAskedAndKnowsWhatIsHeld) {
  enum Op { kPress, kRelease, kFlush };
  const struct {
    const char* name;
    std::vector<std::pair<Op, int>> events;
    int key;
    int expected_hits;
    bool expected_held;
  } cases[] = {
      {"nothing happened", {}, keys::kEnter, 0, false},
      {"one press, still down", {{kPress, keys::kEnter}}, keys::kEnter, 1, true},
      {"press and release",
       {{kPress, keys::kEnter}, {kRelease, keys::kEnter}},
       keys::kEnter,
       1,
       false},
      {"three taps",
       {{kPress, keys::kSpace},
        {kRelease, keys::kSpace},
        {kPress, keys::kSpace},
        {kRelease, keys::kSpace},
        {kPress, keys::kSpace}},
       keys::kSpace,
       3,
       true},
      {"another key's presses", {{kPress, keys::kN}}, keys::kY, 0, false},
      {"flush forgets presses and held keys",
       {{kPress, keys::kN}, {kFlush, 0}},
       keys::kN,
       0,
       false},
      {"a press after a flush counts",
       {{kPress, keys::kN}, {kFlush, 0}, {kPress, keys::kN}},
       keys::kN,
       1,
       true},
      {"codes outside the table", {{kPress, 300}, {kPress, -4}}, 300, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyState state;
    for (const auto& [op, key] : c.events) {
      if (op == kPress) state.Press(key);
      if (op == kRelease) state.Release(key);
      if (op == kFlush) state.Flush();
    }
    EXPECT_EQ(state.Held(c.key), c.expected_held);
    EXPECT_EQ(state.TakeHits(c.key), c.expected_hits);
    EXPECT_EQ(state.TakeHits(c.key), 0) << "asking resets the count";
    EXPECT_EQ(state.Held(c.key), c.expected_held) << "asking leaves the key held";
  }
}

TEST(KeyMap, LettersFollowTheLayoutOtherKeysTheirPosition) {
  const struct {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int key;
  } cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, keys::kEnter},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, keys::kEnter},
      {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, keys::kEscape},
      {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, keys::kSpace},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, keys::kLeft},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, keys::kUp},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, keys::kRight},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, keys::kDown},
      {"N", SDL_SCANCODE_N, SDLK_n, keys::kN},
      {"Y", SDL_SCANCODE_Y, SDLK_y, keys::kY},
      {"A", SDL_SCANCODE_A, SDLK_a, 'A'},
      {"Z", SDL_SCANCODE_Z, SDLK_z, 'Z'},
      {"German Y, where US has Z", SDL_SCANCODE_Z, SDLK_y, keys::kY},
      {"German Z, where US has Y", SDL_SCANCODE_Y, SDLK_z, 'Z'},
      {"Dvorak N, where US has L", SDL_SCANCODE_L, SDLK_n, keys::kN},
      {"French M, off the letter rows", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
      {"French comma, where US has M", SDL_SCANCODE_M, SDLK_COMMA, 0},
      {"a Cyrillic letter keeps its position", SDL_SCANCODE_N, 0x0442, keys::kN},
      {"a key with no code in the layout", SDL_SCANCODE_Y, SDLK_UNKNOWN, keys::kY},
      {"0", SDL_SCANCODE_0, SDLK_0, '0'},
      {"1", SDL_SCANCODE_1, SDLK_1, '1'},
      {"French 1 (an ampersand unshifted)", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {"9", SDL_SCANCODE_9, SDLK_9, '9'},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0},
      {"Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0},
      {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0},
  };
  for (const auto& c : cases) {
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    EXPECT_EQ(VirtualKeyFor(key), c.key) << c.name;
  }
}

TEST(PacingSchedule, SixtyPresentsTakeASecondInSteps) {
  PacingSchedule schedule;
  schedule.Start(1000);
  std::vector<int64_t> shown;
  for (int i = 0; i < 60; ++i) shown.push_back(schedule.NextShowTime(1000));
  const std::vector<int64_t> first = {shown.begin(), shown.begin() + 6};
  EXPECT_EQ(first, (std::vector<int64_t>{1016, 1033, 1050, 1066, 1083, 1100}));
  EXPECT_EQ(shown.back(), 2000);
}

TEST(PacingSchedule, ALatePresentShowsAtOnceAndRestartsFromThen) {
  const struct {
    const char* name;
    std::vector<int64_t> asked;  // clock when each present is asked for
    std::vector<int64_t> shown;
  } cases[] = {
      {"on time waits for the schedule", {0, 16, 20}, {16, 33, 50}},
      {"exactly on time is not late", {16, 33, 50}, {16, 33, 50}},
      {"one late frame", {0, 40, 41, 60}, {16, 40, 56, 73}},
      {"late frames are not made up", {0, 100, 200, 201}, {16, 100, 200, 216}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PacingSchedule schedule;
    schedule.Start(0);
    std::vector<int64_t> shown;
    for (int64_t now : c.asked) shown.push_back(schedule.NextShowTime(now));
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(VsyncProbe, AcceptsOnlyADisplayThatPacesAt60) {
  using Verdict = VsyncProbe::Verdict;
  const struct {
    const char* name;
    int64_t period_us;
    Verdict verdict;
  } cases[] = {
      {"60 Hz", 16'667, Verdict::kPacesAt60},
      {"59.94 Hz", 16'683, Verdict::kPacesAt60},
      {"75 Hz", 13'333, Verdict::kDoesNot},
      {"120 Hz", 8'333, Verdict::kDoesNot},
      {"144 Hz", 6'944, Verdict::kDoesNot},
      {"50 Hz", 20'000, Verdict::kDoesNot},
      {"no wait at all", 50, Verdict::kDoesNot},
      {"30 Hz", 33'333, Verdict::kDoesNot},
      {"a swap a second", 1'000'000, Verdict::kDoesNot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VsyncProbe probe(0);
    Verdict verdict = Verdict::kMeasuring;
    int64_t now = 0;
    while (verdict == Verdict::kMeasuring) {
      now += c.period_us;
      verdict = probe.AddSwap(now);
    }
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_LE(now - c.period_us, kVsyncProbeBudgetUs) << "decided within the time allowed";
  }
}

TEST(VsyncProbe, EarlySwapsWhileTheDriverFillsUpDoNotCount) {
  VsyncProbe probe(0);
  // Three swaps return at once, then the display paces at 60 Hz.
  int64_t now = 0;
  VsyncProbe::Verdict verdict = VsyncProbe::Verdict::kMeasuring;
  for (int i = 0; i < 3; ++i) verdict = probe.AddSwap(now);
  while (verdict == VsyncProbe::Verdict::kMeasuring) verdict = probe.AddSwap(now += 16'667);
  EXPECT_EQ(verdict, VsyncProbe::Verdict::kPacesAt60);
}

TEST(FitCanvas, KeepsTheAspectWithBarsCentred) {
  const struct {
    int width, height;
    Viewport expected;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1280, 720, {160, 0, 960, 720}},
      {800, 800, {0, 100, 800, 600}},     {641, 480, {0, 0, 640, 480}},
      {1366, 768, {171, 0, 1024, 768}},   {0, 480, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitCanvas(640, 480, c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace sixshot::desktop

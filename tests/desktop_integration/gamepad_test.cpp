// Game controllers through SDL, with SDL's virtual pads: plugged in before
// start or mid-game, unplugged while held, and which buttons and axes reach
// which keys. No window is needed.
#include "platform/desktop/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/key_state.h"
#include "platform/platform.h"
#include "tests/support/virtual_pad.h"

namespace sixshot::desktop {
namespace {

using testkit::VirtualPad;

// Every key a pad may press, so each case below also checks that the keys it should not touch stay
// unheld and unhit.
constexpr int kGameKeys[] = {keys::kEnter, keys::kEscape, keys::kSpace, keys::kLeft, keys::kUp,
                             keys::kRight, keys::kDown,   keys::kN,     keys::kY};

// Each test starts SDL afresh with only events and joysticks; keys_ is the KeyState the Gamepads
// write into and the tests read back.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before SDL_Init so SDL installs no handlers of its own for interrupt and terminate
    // signals in the test process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The pad and the pads go before SDL_Quit, so neither is destroyed after SDL has shut down.
    pad_.reset();
    pads_.reset();
    SDL_Quit();
  }

  // Pump runs after Start so the events of pads attached before it are handed over at once; Pump
  // needs pads_, so this comes before any Pump or PlugIn.
  void StartPads() {
    pads_ = std::make_unique<Gamepads>(keys_);
    ASSERT_TRUE(pads_->Start()) << SDL_GetError();
    Pump();
  }
  // Assigning a new VirtualPad destroys any earlier one; the Pump lets the pads hear of the new
  // device before a test sets its buttons.
  void PlugIn() {
    pad_ = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad_->attached()) << SDL_GetError();
    Pump();
  }
  // Hands every pending event to the pads, as the platform's event loop does.
  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) pads_->HandleEvent(event);
  }

  input::KeyState keys_;
  std::unique_ptr<Gamepads> pads_;
  std::unique_ptr<VirtualPad> pad_;
};

TEST_F(GamepadTest, APadPluggedInMidGameSteersAndFires) {
  StartPads();
  PlugIn();
  pad_->SetButton(SDL_CONTROLLER_BUTTON_A, true);
  // Far enough past the dead zone to hold Left, unlike the -3000 case in the table below.
  pad_->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Pump();
  EXPECT_TRUE(keys_.Held(keys::kSpace));
  EXPECT_TRUE(keys_.Held(keys::kLeft));
  EXPECT_EQ(keys_.TakeHits(keys::kSpace), 1);

  // Held across many polls it stays one press.
  for (int i = 0; i < 5; ++i) Pump();
  // TakeHits empties the count: the first call above took the single hit, so a button held through
  // five more polls adds none.
  EXPECT_EQ(keys_.TakeHits(keys::kSpace), 0);
  EXPECT_TRUE(keys_.Held(keys::kSpace));

  pad_->SetButton(SDL_CONTROLLER_BUTTON_A, false);
  pad_->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  EXPECT_FALSE(keys_.Held(keys::kSpace));
  EXPECT_FALSE(keys_.Held(keys::kLeft));
}

TEST_F(GamepadTest, APadPluggedInBeforeStartIsPickedUp) {
  // Made before the pads exist and with no Pump, since pads_ is still null; StartPads has to find
  // it on its own.
  pad_ = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad_->attached()) << SDL_GetError();
  StartPads();
  pad_->SetButton(SDL_CONTROLLER_BUTTON_START, true);
  Pump();
  EXPECT_EQ(keys_.TakeHits(keys::kEnter), 1);
}

TEST_F(GamepadTest, UnpluggedWhileHeldLetsGoAndCanComeBack) {
  StartPads();
  PlugIn();
  pad_->SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Pump();
  ASSERT_TRUE(keys_.Held(keys::kUp));
  pad_->Unplug();
  Pump();
  EXPECT_FALSE(keys_.Held(keys::kUp));
  // The hit from the press is still untaken, so letting go on unplugging leaves it at one.
  EXPECT_EQ(keys_.TakeHits(keys::kUp), 1);

  PlugIn();
  pad_->SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Pump();
  EXPECT_TRUE(keys_.Held(keys::kUp));
  // A pad plugged back in counts its press as a new hit.
  EXPECT_EQ(keys_.TakeHits(keys::kUp), 1);
}

TEST_F(GamepadTest, ButtonsAndAxesReachTheirKeysOnly) {
  struct Input {
    bool is_axis;
    int which;
    int value;
  };
  const struct {
    const char* name;
    Input input;
    int key;       // 0: no key at all
    int also = 0;  // a second key it holds
  } cases[] = {
      // The south button fires and answers the display prompt's Y, the east one its N.
      {"A", {false, SDL_CONTROLLER_BUTTON_A, 1}, keys::kSpace, keys::kY},
      {"Start", {false, SDL_CONTROLLER_BUTTON_START, 1}, keys::kEnter},
      {"Back", {false, SDL_CONTROLLER_BUTTON_BACK, 1}, keys::kEscape},
      {"d-pad up", {false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1}, keys::kUp},
      {"d-pad down", {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, keys::kDown},
      {"d-pad left", {false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1}, keys::kLeft},
      {"d-pad right", {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}, keys::kRight},
      {"left stick right", {true, SDL_CONTROLLER_AXIS_LEFTX, 32767}, keys::kRight},
      {"left stick up", {true, SDL_CONTROLLER_AXIS_LEFTY, -32768}, keys::kUp},
      {"left stick down", {true, SDL_CONTROLLER_AXIS_LEFTY, 32767}, keys::kDown},
      {"left stick barely moved", {true, SDL_CONTROLLER_AXIS_LEFTX, -3000}, 0},
      {"B", {false, SDL_CONTROLLER_BUTTON_B, 1}, keys::kN},
      {"X", {false, SDL_CONTROLLER_BUTTON_X, 1}, 0},
      {"Y", {false, SDL_CONTROLLER_BUTTON_Y, 1}, 0},
      {"guide", {false, SDL_CONTROLLER_BUTTON_GUIDE, 1}, 0},
      {"left shoulder", {false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1}, 0},
      {"right stick", {true, SDL_CONTROLLER_AXIS_RIGHTX, -32768}, 0},
      {"left trigger", {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}, 0},
  };
  StartPads();
  PlugIn();
  // Each case sets its input, checks all the keys, then resets it; taking the hits in the check
  // leaves the next case starting from zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto set = [&](int value) {
      if (c.input.is_axis) {
        pad_->SetAxis(SDL_GameControllerAxis(c.input.which), Sint16(value));
      } else {
        pad_->SetButton(SDL_GameControllerButton(c.input.which), value != 0);
      }
      Pump();
    };
    set(c.input.value);
    for (int key : kGameKeys) {
      // The key != 0 guard keeps a case with no key, or no second key, from matching anything.
      const bool holds = key != 0 && (key == c.key || key == c.also);
      EXPECT_EQ(keys_.Held(key), holds) << "key " << key;
      EXPECT_EQ(keys_.TakeHits(key), holds ? 1 : 0) << "key " << key;
    }
    set(0);
    if (c.key != 0) {
      EXPECT_FALSE(keys_.Held(c.key));
    }
  }
}

}  // namespace
}  // namespace sixshot::desktop

/*
 * Keeps open the game controllers SDL reports and turns their events into pad key state in
 * pad_keys_. HandleEvent is the way in: an added device is opened by device index and kept in
 * open_, a removed one is closed by instance id, and button and left-stick events go on under
 * their instance id. Event types it does not know return false, for the caller to handle. The
 * destructor quits the controller subsystem only if Start brought it up.
 */
#include "platform/desktop/gamepad.h"

#include <algorithm>
#include <optional>

namespace sixshot::desktop {
namespace {

using input::PadAxis;
using input::PadButton;

// SDL's game controller buttons come in PadButton's order.
static_assert(SDL_CONTROLLER_BUTTON_MAX == input::kPadButtons);
// The static_assert lets a raw SDL button number be cast straight to PadButton; a number at or
// past the count yields nothing and the event is dropped.
std::optional<PadButton> ButtonFor(Uint8 button) {
  if (button >= SDL_CONTROLLER_BUTTON_MAX) return std::nullopt;
  return static_cast<PadButton>(button);
}

SDL_JoystickID IdOf(SDL_GameController* controller) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

Gamepads::~Gamepads() {
  for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return started_;
}

void Gamepads::Open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  // SDL may announce a pad twice; a second open only adds a reference.
  if (std::find(open_.begin(), open_.end(), controller) != open_.end()) {
    SDL_GameControllerClose(controller);
    return;
  }
  open_.push_back(controller);
}

void Gamepads::Close(SDL_JoystickID id) {
  // The pad's keys are removed before the lookup, so this happens even when no controller in open_
  // matches the id.
  pad_keys_.RemovePad(id);
  const auto it = std::find_if(open_.begin(), open_.end(),
                               [id](SDL_GameController* c) { return IdOf(c) == id; });
  if (it == open_.end()) return;
  SDL_GameControllerClose(*it);
  open_.erase(it);
}

bool Gamepads::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);  // a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);  // an instance id here
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonFor(event.cbutton.button)) {
        pad_keys_.Button(event.cbutton.which, *button, event.cbutton.state == SDL_PRESSED);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad_keys_.Axis(event.caxis.which, PadAxis::kLeftStickX, event.caxis.value);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pad_keys_.Axis(event.caxis.which, PadAxis::kLeftStickY, event.caxis.value);
      }
      // Only the left stick's two axes reach pad_keys_; other axis motion, triggers included, is
      // consumed without effect.
      return true;
    default:
      return false;
  }
}

}  // namespace sixshot::desktop

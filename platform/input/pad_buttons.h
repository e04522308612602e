// A game controller's buttons by SDL's game controller names, in SDL's order
// ("a" is the south face button: A, or the cross), and the keys they hold. A
// pure table: the desktop takes the buttons from SDL in this order, the page
// from the browser's standard mapping.
#pragma once

#include <optional>
#include <string_view>

namespace sixshot::input {

enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kMisc1,
  kPaddle1,
  kPaddle2,
  kPaddle3,
  kPaddle4,
  kTouchpad,
};
constexpr int kPadButtons = 21;

std::string_view PadButtonName(PadButton button);
// The button of that name in any case, or none.
std::optional<PadButton> PadButtonNamed(std::string_view name);

}  // namespace sixshot::input

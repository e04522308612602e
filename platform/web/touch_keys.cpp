/*
 * Turns the page's touch controls into key presses and releases, told through one callback. Named
 * controls map to key codes. Each button finger holds one key in buttons_, and a single steering
 * finger drives stick_. The stick's eight-direction arrows are compared with the last ones told
 * (arrows_) in SetArrows. A key held by both a button and the stick is let go only once neither
 * holds it.
 */
#include "platform/web/touch_keys.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/platform.h"
#include "platform/program_platform.h"

namespace sixshot::web {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 7> kControls = {{
    {"Y", keys::kY},
    {"N", keys::kN},
    {"Start", keys::kEnter},
    {"Fire", keys::kSpace},
    {"Quit", keys::kEscape},
    {"Pause", program_keys::kPause},
    {"Options", program_keys::kOptions},
}};

constexpr double kPi = 3.14159265358979323846;
constexpr double kEighth = 45.0;  // degrees between neighbouring directions

// The arrows of each direction, from right clockwise on the screen (y grows
// downward): right, down-right, down, down-left, left, up-left, up, up-right.
constexpr std::array<Arrows, 8> kDirections = {{
    {keys::kRight, 0},
    {keys::kRight, keys::kDown},
    {0, keys::kDown},
    {keys::kLeft, keys::kDown},
    {keys::kLeft, 0},
    {keys::kLeft, keys::kUp},
    {0, keys::kUp},
    {keys::kRight, keys::kUp},
}};

// How far apart two headings in degrees are, 0 to 180.
double Apart(double a, double b) {
  // fmod keeps the sign of a - b, so fabs gives 0 to 360 before folding: a = 170, b = -170 gives
  // 340, folded to 20.
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

int KeyForControl(std::string_view control) {
  for (const auto& [name, key] : kControls) {
    if (control == name) return key;
  }
  return 0;
}

void TouchStick::Land(double x, double y) {
  down_ = true;
  centre_x_ = x;
  centre_y_ = y;
  direction_ = -1;
}

void TouchStick::Slide(double x, double y) {
  if (!down_) return;
  double dx = x - centre_x_;
  double dy = y - centre_y_;
  const double distance = std::hypot(dx, dy);
  // The centre is pulled along the line to the finger so the finger sits exactly kReach away:
  // centre (0,0) and finger (60,80) give keep 0.48, new centre (31.2,41.6), offset (28.8,38.4).
  if (distance > kReach) {
    const double keep = kReach / distance;
    centre_x_ = x - dx * keep;
    centre_y_ = y - dy * keep;
    dx = dx * keep;
    dy = dy * keep;
  }
  // The threshold depends on the state: with no direction held the finger must pass kDeadZone
  // (12), and a held direction drops only inside kLetGo (8).
  if (direction_ < 0 ? distance <= kDeadZone : distance < kLetGo) {
    direction_ = -1;
    return;
  }
  const double heading = std::atan2(dy, dx) * (180.0 / kPi);
  // A held direction stays while the heading is within 22.5 + 8 = 30.5 degrees of it. Apart
  // handles the wrap, so direction 7 (315) still matches a heading of -40.
  if (direction_ >= 0 &&
      Apart(heading, kEighth * static_cast<double>(direction_)) <= kEighth / 2.0 + kSlackDegrees) {
    return;
  }
  // atan2 gives -180 to 180, so this rounds to -4..4. The modulo folds negatives: -1 (heading -45,
  // up-right) becomes 7, and -4 and 4 both become 4 (left).
  const int nearest = static_cast<int>(std::lround(heading / kEighth));
  direction_ = (nearest % 8 + 8) % 8;
}

void TouchStick::Lift() {
  down_ = false;
  direction_ = -1;
}

Arrows TouchStick::arrows() const {
  return direction_ < 0 ? Arrows{} : kDirections[static_cast<size_t>(direction_)];
}

void TouchKeys::Send(int key, bool down) {
  if (key != 0 && tell_) tell_(key, down);
}

void TouchKeys::Press(int finger, int key) {
  // A finger that already steers or holds a button is ignored, so no second down is told for it.
  if (key == 0 || steering_ == finger || buttons_.count(finger) != 0) return;
  buttons_[finger] = key;
  Send(key, true);
}

bool TouchKeys::Steer(int finger, double x, double y) {
  // Returns true only when the finger asking is the one already steering.
  if (steering_.has_value() || buttons_.count(finger) != 0) return steering_ == finger;
  steering_ = finger;
  stick_.Land(x, y);
  return true;
}

void TouchKeys::Move(int finger, double x, double y) {
  if (steering_ != finger) return;
  stick_.Slide(x, y);
  SetArrows(stick_.arrows());
}

void TouchKeys::Lift(int finger) {
  if (steering_ == finger) {
    steering_.reset();
    stick_.Lift();
    SetArrows({});
    return;
  }
  const auto held = buttons_.find(finger);
  if (held == buttons_.end()) return;
  const int key = held->second;
  buttons_.erase(held);
  // The key stays down while another finger or the stick still holds it.
  if (!Holds(key)) Send(key, false);
}

void TouchKeys::Flush() {
  buttons_.clear();
  steering_.reset();
  stick_.Lift();
  // Cleared without Send, so the callback hears no key-up for anything held.
  arrows_ = {};
}

bool TouchKeys::Holds(int key) const {
  if (key == 0) return false;
  if (arrows_.across == key || arrows_.along == key) return true;
  for (const auto& [finger, held] : buttons_) {
    if (held == key) return true;
  }
  return false;
}

// Lets go of the arrows no longer held, then presses the new ones.
void TouchKeys::SetArrows(Arrows now) {
  const Arrows before = std::exchange(arrows_, now);
  for (const int key : {before.across, before.along}) {
    // Releases go out before presses, and Send drops key 0, so an empty arrow sends nothing.
    if (key != now.across && key != now.along && !Holds(key)) Send(key, false);
  }
  for (const int key : {now.across, now.along}) {
    if (key != before.across && key != before.along) Send(key, true);
  }
}

}  // namespace sixshot::web

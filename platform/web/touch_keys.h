// The page's touch controls as the keys they hold, by the desktop's key codes.
// Buttons hold one key each: every new touch on a button is a new press, and
// the key is let go when the last finger on it lifts. The steering stick is
// centred where its finger lands and holds the arrows of the nearest of eight
// directions once the finger has moved past a small dead zone. A pure unit,
// tested under node: the page hands it fingers and positions in CSS pixels.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace sixshot::web {

// The key a control holds, by the control's name on the page ("Y", "N",
// "Start", "Fire", "Quit", and the program's own "Pause" and "Options"); 0
// for a name the page has no such control for.
int KeyForControl(std::string_view control);

// The arrows a stick holds: kLeft or kRight (or 0), and kUp or kDown (or 0).
struct Arrows {
  int across = 0;
  int along = 0;
  friend bool operator==(const Arrows&, const Arrows&) = default;
};

class TouchStick {
 public:
  // The finger must move this far from the stick's centre to steer, and steers
  // on until it comes back this close: the gap keeps a resting thumb from
  // chattering at the edge.
  static constexpr double kDeadZone = 12.0;
  static constexpr double kLetGo = 8.0;
  // A finger farther than this from the centre drags the centre after it, so
  // turning back needs no longer a move than kReach.
  static constexpr double kReach = 48.0;
  // A held direction is kept this many degrees past the middle between it and
  // its neighbour, so a finger on that line does not flicker between the two.
  static constexpr double kSlackDegrees = 8.0;

  void Land(double x, double y);
  void Slide(double x, double y);
  void Lift();

  bool down() const { return down_; }
  double centre_x() const { return centre_x_; }
  double centre_y() const { return centre_y_; }
  Arrows arrows() const;

 private:
  bool down_ = false;
  double centre_x_ = 0.0;
  double centre_y_ = 0.0;
  int direction_ = -1;  // 0 right, then clockwise on the screen in eighths; -1 none
};

class TouchKeys {
 public:
  // Told every press (down) and every key the touch controls let go (up).
  using Tell = std::function<void(int key, bool down)>;
  explicit TouchKeys(Tell tell) : tell_(std::move(tell)) {}

  // A finger (the browser's pointer id) lands on a button that holds key.
  void Press(int finger, int key);
  // A finger lands on the steering side at (x, y); false when another finger
  // steers already, and this one is ignored.
  bool Steer(int finger, double x, double y);
  void Move(int finger, double x, double y);
  // A finger lifted, or taken by the browser.
  void Lift(int finger);
  // The key state was flushed: every finger down now is forgotten and holds
  // nothing until it lands again.
  void Flush();

  bool Holds(int key) const;
  const TouchStick& stick() const { return stick_; }

 private:
  void Send(int key, bool down);
  void SetArrows(Arrows now);

  Tell tell_;
  std::unordered_map<int, int> buttons_;  // finger -> the key it holds
  std::optional<int> steering_;           // the stick's finger
  TouchStick stick_;
  Arrows arrows_;  // as last told
};

}  // namespace sixshot::web

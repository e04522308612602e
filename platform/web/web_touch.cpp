#include "platform/web/web_touch.h"

#include <emscripten/emscripten.h>

namespace sixshot::web {
namespace {

TouchKeys* g_touch = nullptr;

}  // namespace

void ListenToTouch(TouchKeys* keys) {
  g_touch = keys;
}

}  // namespace sixshot::web

using sixshot::web::g_touch;

extern "C" {
// A finger lands on the button named control ("Y", "N", "Start", "Fire", "Quit").
EMSCRIPTEN_KEEPALIVE void sixshot_touch_press(int finger, const char* control) {
  if (g_touch && control) g_touch->Press(finger, sixshot::web::KeyForControl(control));
}
// A finger lands on the steering side: 1 when it steers, 0 when another finger does.
EMSCRIPTEN_KEEPALIVE int sixshot_touch_steer(int finger, double x, double y) {
  return g_touch && g_touch->Steer(finger, x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void sixshot_touch_move(int finger, double x, double y) {
  if (g_touch) g_touch->Move(finger, x, y);
}
// A finger lifted, or taken by the browser.
EMSCRIPTEN_KEEPALIVE void sixshot_touch_lift(int finger) {
  if (g_touch) g_touch->Lift(finger);
}
// Where the page draws the stick's centre: it follows a finger beyond its reach.
EMSCRIPTEN_KEEPALIVE double sixshot_touch_stick_x() {
  return g_touch ? g_touch->stick().centre_x() : 0.0;
}
EMSCRIPTEN_KEEPALIVE double sixshot_touch_stick_y() {
  return g_touch ? g_touch->stick().centre_y() : 0.0;
}
// How far from its centre the page draws the stick's knob at most.
EMSCRIPTEN_KEEPALIVE double sixshot_touch_stick_reach() {
  return sixshot::web::TouchStick::kReach;
}
}

#include "program/web/page_playback.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>

#include "program/web/page.h"

namespace sixshot::program::web {
namespace {

// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_tell_page_playback, (const char* text, int speed, int paused, int seeking), {
  const tell = Module["playbackShown"];
  if (tell) tell(UTF8ToString(text), speed, paused !== 0, seeking !== 0);
});
// clang-format on

// What the page's buttons ask for: a speed, or one of these.
constexpr int kTogglePause = 0;
constexpr int kStep = -1;

}  // namespace

void ShowPlayback(const session::PlaybackStatus& status) {
  sixshot_tell_page_playback(session::DescribePlayback(status).c_str(), status.speed,
                             status.paused ? 1 : 0, status.seeking ? 1 : 0);
}

}  // namespace sixshot::program::web

extern "C" {
// The playback bar's buttons: 0 pauses or goes on, -1 steps one frame, 1, 2,
// 4 or 8 sets the speed. 1 when done; 0 when nothing is played back or the
// speed is not one of those.
EMSCRIPTEN_KEEPALIVE int sixshot_playback_control(int what) {
  using sixshot::program::web::kStep;
  using sixshot::program::web::kTogglePause;
  sixshot::session::Session* session = sixshot::program::web::PageSession();
  const sixshot::session::SessionOptions* options = sixshot::program::web::PageOptions();
  if (session == nullptr || !session->is_open() || options->replay_path.empty()) return 0;
  sixshot::session::PlaybackControl& control = session->playback();
  if (what == kTogglePause) {
    control.TogglePause();
  } else if (what == kStep) {
    control.Step();
  } else {
    return control.SetSpeed(what) ? 1 : 0;
  }
  return 1;
}
}

// The game in a web page: the game's main routine (game/main_routine.h), run
// through the session one step per game frame from the browser's animation
// frames rather than waiting in a loop. The session records every game for
// the page to offer as a file, or plays back a recording the player opened
// before answering the prompt, as the desktop's --record and --replay.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <exception>
#include <memory>
#include <new>
#include <string>

#include "game/main_routine.h"
#include "game/state.h"
#include "platform/error_line.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_platform.h"
#include "program/web/page.h"
#include "program/web/page_playback.h"
#include "program/web/page_runs.h"
#include "program/web/page_settings.h"
#include "replay/script.h"
#include "session/session.h"

namespace {

using sixshot::MainRoutine;
using sixshot::web::WebPlatform;

// Where the recordings live in the page's in-memory file system: the game's
// own, and the one the player opened (whatever its name on the player's disk).
constexpr char kRecordingFolder[] = "/recordings";
constexpr char kRecordingPath[] = "/recordings/game.rec";

struct Page {
  WebPlatform platform;
  std::unique_ptr<sixshot::session::Session> session;  // one for each session played
  sixshot::session::SessionOptions options;
  bool stopped = false;
  std::string recording;  // the last path RecordingSoFar gave the page
  int told_playing = -1;  // Playing as last told to the page
};

Page* g_page = nullptr;  // lives as long as the page

// Tells the page what the session does: "asking" (the prompt is up, a
// recording may be opened), "recording" or "playing-back" (the game begins),
// then "title" and "game" as the frames go from the title to a game and back.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_tell_page_session, (const char* kind), {
  const tell = Module["sessionEvent"];
  if (tell) tell(UTF8ToString(kind));
});
// clang-format on

// Opens the session with the options set so far; on a fault the page shows
// its line. `shown_as` replaces the recording's path in that line.
bool OpenSession(const std::string& shown_as = {}) {
  Page& page = *g_page;
  std::string message;
  if (page.session->Open(page.options, message)) {
    sixshot_tell_page_session(page.options.replay_path.empty() ? "recording" : "playing-back");
    return true;
  }
  const std::string& path = page.options.replay_path;
  if (!shown_as.empty() && message.compare(0, path.size(), path) == 0) {
    message.replace(0, path.size(), shown_as);
  }
  page.platform.StopOnFailure(sixshot::ErrorLine(message));
  page.stopped = true;
  return false;
}

// The page shows touch controls for the title or for a game.
void TellPageTitleOrGame() {
  Page& page = *g_page;
  const int playing = page.session->game().Playing;
  if (playing == page.told_playing) return;
  page.told_playing = playing;
  sixshot_tell_page_session(playing != 0 ? "game" : "title");
}

// One game frame's step. False once the game has stopped.
bool Step() {
  Page& page = *g_page;
  if (page.stopped) return false;
  try {
    const bool loading = page.session->next() == MainRoutine::Next::kAssets;
    // Once the prompt is answered the game is recorded, unless the player
    // opened a recording to play back while it waited.
    if (loading && !page.session->is_open()) {
      page.options.record_path = kRecordingPath;
      sixshot::program::web::KeepSession(page.options);
      if (!OpenSession()) return false;
    }
    if (page.session->Step()) {
      // The desktop stops here, before the frame loop, on a picture it cannot use.
      if (!loading || page.platform.failure().empty()) {
        if (page.session->next() == MainRoutine::Next::kFrame) {
          TellPageTitleOrGame();
          sixshot::program::web::FollowPlayerSide(*page.session);
        }
        return true;
      }
      page.platform.StopOnFailure(page.platform.failure());
    }
  } catch (const std::bad_alloc&) {
    page.platform.StopOnFailure(sixshot::ErrorLine("out of memory"));
  } catch (const std::exception& error) {
    page.platform.StopOnFailure(sixshot::ErrorLine(error.what()));
  }
  page.stopped = true;
  return false;
}

// A new session from the prompt, on the page's one platform: at the start,
// and again when the player asks to play again after a session has ended.
void BeginSession() {
  Page& page = *g_page;
  page.session = std::make_unique<sixshot::session::Session>(page.platform);
  sixshot::program::web::GivePlayerSide(*page.session, page.platform);
  page.options = {};
  page.options.show_playback = sixshot::program::web::ShowPlayback;
  page.stopped = false;
  page.told_playing = -1;
  Step();                                        // the prompt
  if (!page.platform.failure().empty()) return;  // the page already shows why
  sixshot_tell_page_session("asking");
  page.platform.RunFrames(&Step);
}

}  // namespace

namespace sixshot::program::web {

session::Session* PageSession() {
  return g_page && !g_page->stopped ? g_page->session.get() : nullptr;
}

const session::SessionOptions* PageOptions() {
  return g_page ? &g_page->options : nullptr;
}

int PlayBack(const std::string& path, const std::string& shown_as, uint64_t show_from) {
  if (!g_page || g_page->stopped || g_page->session->next() != MainRoutine::Next::kAnswer ||
      g_page->session->is_open()) {
    return -1;
  }
  g_page->options.replay_path = path;
  g_page->options.record_path.clear();
  g_page->options.show_from = show_from;
  return OpenSession(shown_as) ? 1 : 0;
}

}  // namespace sixshot::program::web

extern "C" {
// The page: the bytes of a recording it reads from the player's file at most
// (as many as the desktop reads before it refuses a file as too long).
EMSCRIPTEN_KEEPALIVE double sixshot_recording_read_limit() {
  return static_cast<double>(sixshot::replay::kMaxScriptBytes +
                             2 * sixshot::replay::kMaxLineLength);
}
// The page: plays back the recording at path, shown to the player as name, in
// place of recording a game. 1 when it will, 0 when it is bad (the page shows
// its line and the game stops), -1 when it is too late (the game has begun).
EMSCRIPTEN_KEEPALIVE int sixshot_play_back(const char* path, const char* name) {
  return sixshot::program::web::PlayBack(path, name);
}
// The page: a new session at the prompt once the last one has ended or
// stopped on a fault (Play again), without loading the page again. 1 when
// begun, 0 while a session goes on.
EMSCRIPTEN_KEEPALIVE int sixshot_play_again() {
  if (!g_page || !g_page->stopped) return 0;
  g_page->platform.Restart();
  BeginSession();
  return 1;
}
// The page: the file that holds every frame recorded so far, brought up to
// date; empty when the page records nothing.
EMSCRIPTEN_KEEPALIVE const char* sixshot_recording_so_far() {
  if (!g_page) return "";
  g_page->recording = g_page->session->RecordingSoFar();
  return g_page->recording.c_str();
}

// The page's test hook: the state trace to path, asked before the game begins
// (0 when too late), and the game's state.
EMSCRIPTEN_KEEPALIVE int sixshot_trace_to(const char* path) {
  if (!g_page || g_page->session->is_open()) return 0;
  g_page->options.trace_path = path;
  return 1;
}
EMSCRIPTEN_KEEPALIVE int sixshot_frames_run() {
  return g_page ? static_cast<int>(g_page->session->frames()) : 0;
}
EMSCRIPTEN_KEEPALIVE int sixshot_playing() {
  return g_page ? g_page->session->game().Playing : 0;
}
// 1 while a game is paused, 2 while the options screen is up, else 0.
EMSCRIPTEN_KEEPALIVE int sixshot_held() {
  const sixshot::session::PlayerSide* side = g_page ? g_page->session->player_side() : nullptr;
  if (side == nullptr) return 0;
  return side->options_open() ? 2 : (side->paused() ? 1 : 0);
}
EMSCRIPTEN_KEEPALIVE int sixshot_score() {
  return g_page ? g_page->session->game().Score : 0;
}
EMSCRIPTEN_KEEPALIVE int sixshot_lives() {
  return g_page ? g_page->session->game().Lives : 0;
}
EMSCRIPTEN_KEEPALIVE float sixshot_ship_x() {
  return g_page ? g_page->session->game().PlayerX : 0.0f;
}
EMSCRIPTEN_KEEPALIVE float sixshot_ship_y() {
  return g_page ? g_page->session->game().PlayerY : 0.0f;
}
EMSCRIPTEN_KEEPALIVE int sixshot_sounds_started(const char* path) {
  return g_page ? g_page->platform.SoundsStarted(path) : 0;
}
EMSCRIPTEN_KEEPALIVE double sixshot_non_silent_samples() {
  return static_cast<double>(sixshot::web::WebAudioOutput::NonSilentSamples());
}
// The last key press a game frame read: its event's time stamp, and the start
// of the animation frame that ran that game frame (the page's clock, in ms).
EMSCRIPTEN_KEEPALIVE double sixshot_last_read_press() {
  return g_page ? g_page->platform.LastReadPressMs() : 0.0;
}
EMSCRIPTEN_KEEPALIVE double sixshot_last_press_read_at() {
  return g_page ? g_page->platform.LastPressReadAtMs() : 0.0;
}
}

int main() {
  mkdir(kRecordingFolder, 0755);
  g_page = new Page;
  BeginSession();
  return 0;
}

// The game in a web page: the game's own start-up and frame steps, each run
// from the browser's animation frames rather than waiting in a loop. The
// prompt is shown once; each game frame then polls its answer, loads the
// pictures and sounds once it is given, and from there runs the frame loop one
// frame at a time until Escape ends the game.
#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <string>

#include "game/state.h"
#include "game/steps.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_platform.h"

namespace {

using sixshot::web::WebPlatform;

enum class Stage { kAsking, kPlaying, kStopped };

struct Page {
  WebPlatform platform;
  sixshot::Game game{platform};
  Stage stage = Stage::kAsking;
  int frames_run = 0;  // frame loop passes since the assets loaded
};

Page* g_page = nullptr;  // lives as long as the page

// One game frame's step. False once the game has stopped.
bool Step() {
  Page& page = *g_page;
  try {
    switch (page.stage) {
      case Stage::kAsking:
        if (!sixshot::PollDisplayAnswer(page.game)) return true;
        sixshot::LoadAssets(page.game);
        // The desktop stops here, before the frame loop, on a picture it cannot use.
        if (!page.platform.failure().empty()) {
          page.platform.StopOnFailure(page.platform.failure());
          break;
        }
        page.stage = Stage::kPlaying;
        return true;
      case Stage::kPlaying:
        ++page.frames_run;
        if (sixshot::StepFrame(page.game)) return true;
        break;
      case Stage::kStopped:
        break;
    }
  } catch (const std::bad_alloc&) {
    page.platform.StopOnFailure("sixshot: out of memory");
  } catch (const std::exception& error) {
    page.platform.StopOnFailure(std::string("sixshot: ") + error.what());
  }
  page.stage = Stage::kStopped;
  return false;
}

}  // namespace

// The page's test hook reads the game's state through these.
extern "C" {
EMSCRIPTEN_KEEPALIVE int sixshot_frames_run() {
  return g_page ? g_page->frames_run : 0;
}
EMSCRIPTEN_KEEPALIVE int sixshot_playing() {
  return g_page ? g_page->game.Playing : 0;
}
EMSCRIPTEN_KEEPALIVE int sixshot_score() {
  return g_page ? g_page->game.Score : 0;
}
EMSCRIPTEN_KEEPALIVE int sixshot_lives() {
  return g_page ? g_page->game.Lives : 0;
}
EMSCRIPTEN_KEEPALIVE float sixshot_ship_x() {
  return g_page ? g_page->game.PlayerX : 0.0f;
}
EMSCRIPTEN_KEEPALIVE float sixshot_ship_y() {
  return g_page ? g_page->game.PlayerY : 0.0f;
}
EMSCRIPTEN_KEEPALIVE int sixshot_sounds_started(const char* path) {
  return g_page ? g_page->platform.SoundsStarted(path) : 0;
}
EMSCRIPTEN_KEEPALIVE double sixshot_non_silent_samples() {
  return static_cast<double>(sixshot::web::WebAudioOutput::NonSilentSamples());
}
}

int main() {
  g_page = new Page;
  sixshot::ShowDisplayPrompt(g_page->game);
  if (!g_page->platform.failure().empty()) return 0;  // the page already shows why
  g_page->platform.RunFrames(&Step);
  return 0;
}

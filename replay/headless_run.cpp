#include "replay/headless_run.h"

#include "game/steps.h"
#include "replay/game_log.h"
#include "replay/headless_platform.h"
#include "replay/key_schedule.h"

namespace sixshot::replay {

HeadlessRun RunHeadless(const std::vector<Segment>& script,
                        const std::function<bool()>& keep_going) {
  HeadlessPlatform platform;
  Game game(platform);
  LoadAssets(game);
  KeySchedule schedule(script);
  GameLog log;
  HeadlessRun run;
  uint64_t frames = 0;
  FrameKeys keys;
  while (schedule.Next(keys)) {
    if (keep_going && frames % kCheckFrames == 0 && frames > 0 && !keep_going()) {
      run.complete = false;
      break;
    }
    platform.BeginFrame(keys);
    const bool running = StepFrame(game);
    log.AfterFrame(++frames, game);
    if (!running) break;
  }
  run.result = log.Result(frames, game);
  return run;
}

}  // namespace sixshot::replay

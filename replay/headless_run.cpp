/*
 * Builds the game on the headless platform and feeds it a script's keys frame by frame until the
 * keys run out, the runner stops, or the caller's check says stop.
 */
#include "replay/headless_run.h"

#include "game/main_routine.h"
#include "replay/key_schedule.h"

namespace sixshot::replay {

HeadlessGame::HeadlessGame(StartValues start) : game(platform, start), frames(game, platform) {
  // The game is entered as after the windowed answer, so its first frame through `frames` matches
  // the windowed program's first frame.
  StartAnswered(game);
}

HeadlessRun RunHeadless(const std::vector<Segment>& script,
                        const std::function<bool()>& keep_going) {
  HeadlessGame headless;
  KeySchedule schedule(script);
  HeadlessRun run;
  FrameKeys keys;
  while (schedule.Next(keys)) {
    const uint64_t frames = headless.frames.frames();
    // The check runs before the frame and is skipped at frame 0. With 4096, it is asked before
    // frames 4097, 8193, and so on.
    if (keep_going && frames % kCheckFrames == 0 && frames > 0 && !keep_going()) {
      run.complete = false;
      break;
    }
    // A false from the runner ends the run, yet `complete` stays true.
    if (!headless.frames.Run(keys)) break;
  }
  // A stopped run still reports what the frames so far reached.
  run.result = headless.frames.Result();
  return run;
}

}  // namespace sixshot::replay

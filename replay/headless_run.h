// The game with no window, no sound and no clock, and a recording replayed
// on it as far as its keys go or to the frame that counts Escape: what its
// session reached.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/state.h"
#include "replay/end_lines.h"
#include "replay/frame_runner.h"
#include "replay/headless_platform.h"
#include "replay/script.h"

namespace sixshot::replay {

// The game on the headless platform, entered through the game's main routine
// as the program enters it after the windowed answer to the display prompt,
// ready for its first frame, which `frames` runs.
struct HeadlessGame {
  explicit HeadlessGame(StartValues start = {});
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  HeadlessPlatform platform;
  Game game;
  FrameRunner frames;
};

struct HeadlessRun {
  SessionResult result;
  bool complete = true;  // false: `keep_going` stopped it first
};

// Runs the script's frames as the program runs them after the windowed answer
// to the display prompt. `keep_going`, when given, is asked every
// kCheckFrames frames and stops the run when it returns false.
HeadlessRun RunHeadless(const std::vector<Segment>& script,
                        const std::function<bool()>& keep_going = {});

constexpr uint64_t kCheckFrames = 4096;

}  // namespace sixshot::replay

// One frame of the game, run the one way every runner of it runs it (the
// program's session, the headless run that verifies and finishes recordings,
// the simulator, the soak and the logic benchmark): the frame's keys given to
// its platform, one pass of the frame loop, the games the frame started or
// ended, and its line of the state trace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/state.h"
#include "platform/platform.h"
#include "replay/end_lines.h"
#include "replay/frame_keys.h"
#include "replay/frame_tally.h"
#include "replay/game_log.h"
#include "replay/recording_file.h"

namespace sixshot::replay {

// A platform whose frames each read one snapshot of their keys, and which
// counts the calls a trace line reports.
class FramePlatform : public Platform {
 public:
  // Starts a frame that reads `keys`: presses add up until the game asks for
  // them; the trace counts start from zero.
  virtual void BeginFrame(const FrameKeys& keys) = 0;
  virtual const FrameTally& tally() const = 0;
};

class FrameRunner {
 public:
  // The trace is brought up to date as often as a recording is, and by
  // FlushTrace.
  static constexpr uint64_t kTraceFlushFrames = RecordingFile::kFlushFrames;

  FrameRunner(Game& game, FramePlatform& platform) : game_(game), platform_(platform) {}
  FrameRunner(const FrameRunner&) = delete;
  FrameRunner& operator=(const FrameRunner&) = delete;

  // Writes one state line per frame to `trace` (null: none).
  void TraceTo(std::FILE* trace) { trace_ = trace; }
  // Whether the games are logged for Result (they are unless told): a log
  // grows by an entry a game, which a check of the game's own memory leaves out.
  void LogGames(bool on) { logging_ = on; }

  // Runs one frame on `keys`. False once the game has ended the program (its
  // platform's EndProgram has been called).
  bool Run(const FrameKeys& keys);
  // The same on held keys alone, with the automatic presses: each key held now
  // that was not held on the frame before is pressed once.
  bool Run(uint8_t held) { return Run(AutomaticPresses(held, last_held_)); }

  // Completes the frame running: its games and trace line. Run does it after
  // the frame; a platform that stops within a frame (EndProgram) may do it
  // first, to finish its files. Does nothing once done.
  void EndFrame();
  // Writes the trace lines not yet written and flushes the trace. False when
  // writing failed, now or at an earlier update.
  bool FlushTrace();

  // Frames run so far.
  uint64_t frames() const { return frames_; }
  // What the frames so far have reached: what the end lines would state
  // (with the games logged).
  SessionResult Result() const { return log_.Result(frames_, game_); }

 private:
  Game& game_;
  FramePlatform& platform_;
  std::FILE* trace_ = nullptr;
  std::string pending_;  // trace lines not yet written
  GameLog log_;
  uint64_t frames_ = 0;
  uint8_t last_held_ = 0;
  bool frame_open_ = false;
  bool logging_ = true;
};

}  // namespace sixshot::replay

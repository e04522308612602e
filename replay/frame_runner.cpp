#include "replay/frame_runner.h"

#include "game/steps.h"
#include "replay/trace.h"

namespace sixshot::replay {

bool FrameRunner::Run(const FrameKeys& keys) {
  platform_.BeginFrame(keys);
  last_held_ = keys.held;
  ++frames_;
  frame_open_ = true;
  const bool running = StepFrame(game_);  // false once it has called EndProgram
  EndFrame();
  return running;
}

void FrameRunner::EndFrame() {
  if (!frame_open_) return;
  frame_open_ = false;
  if (logging_) log_.AfterFrame(frames_, game_);
  if (trace_ == nullptr) return;
  pending_ += TraceLine(frames_, game_, platform_.tally());
  if (frames_ % kTraceFlushFrames == 0) FlushTrace();
}

bool FrameRunner::FlushTrace() {
  if (trace_ == nullptr) return true;
  const bool ok = std::fwrite(pending_.data(), 1, pending_.size(), trace_) == pending_.size();
  pending_.clear();
  // A write that failed on an earlier update (a full disk) left lines out.
  return std::fflush(trace_) == 0 && ok && std::ferror(trace_) == 0;
}

}  // namespace sixshot::replay

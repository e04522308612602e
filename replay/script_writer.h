// Writes frame-by-frame key input as a replay script, run-length encoded:
// consecutive frames with the same held keys and no presses share one line,
// and a line carries a press section only where the presses differ from the
// automatic rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/frame_keys.h"
#include "replay/script.h"

namespace sixshot::replay {

// One script line, with its line end.
std::string FormatSegment(const Segment& segment);

class ScriptWriter {
 public:
  // Adds the next frame. Presses above kMaxPresses are written as kMaxPresses.
  void Add(const FrameKeys& frame);
  // The lines completed since the last call, each with its line end.
  std::string TakeFinishedLines();
  // The line of the run still growing (it may still get more frames), or empty.
  std::string OpenLine() const;
  // Everything not yet taken, the open line included (it is closed: frames
  // added later go on a new line, and the script still means the same).
  std::string TakeAll();

 private:
  void CloseLine();

  uint8_t previous_held_ = 0;
  bool open_ = false;
  Segment line_;
  std::string finished_;
};

// A whole timeline as a script.
std::string WriteScript(const std::vector<FrameKeys>& frames);

// The text of a script's first `frames` frames: its lines as they are up to
// the one that holds frame `frames`, that one written again to end there. The
// whole text when it holds no more; empty when it does not parse.
std::string FirstFrames(std::string_view text, uint64_t frames);

}  // namespace sixshot::replay

/*
 * Checks a recording's text in one pass without replaying it. It parses the keys (kept or only
 * counted), reads the end lines, then compares the frames the keys hold with the stated frames,
 * and the stated frames with the bound. The first failing step decides the outcome and its
 * message.
 */
#include "replay/recording_check.h"

namespace sixshot::replay {

// Leading zeros are accepted: "007" reads as 7.
bool ReadFrameBound(std::string_view text, uint64_t& bound) {
  if (text.empty()) return false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checking after every digit stops the value long before a uint64_t could overflow.
    if (value > kMaxStatedFrames) return false;
  }
  // "0" and "000" fail here. An empty text fails above.
  if (value == 0) return false;
  bound = value;
  return true;
}

RecordingCheck CheckRecording(std::string_view text, const std::string& name, uint64_t max_frames,
                              bool whole) {
  RecordingCheck check;
  ScriptError fault;
  uint64_t key_frames = 0;
  // A whole check keeps every segment for replay. Otherwise only the frames are summed, so memory
  // stays small for a long text.
  const bool parses =
      whole ? ParseScript(text, check.script, fault) : CountScriptFrames(text, key_frames, fault);
  if (!parses) {
    // Parse faults read as "name:LINE: what", the usual form for a fault at a line.
    check.message = name + ":" + std::to_string(fault.line) + ": " + fault.what;
    return check;
  }
  if (whole) {
    // The sum is taken in uint64_t. A whole script's counts are each at most 100000000, so the sum
    // fits.
    for (const Segment& segment : check.script) key_frames += segment.frames;
  }
  EndLinesRead end = ReadEndLines(text, whole);
  if (end.kind == EndLinesRead::kBad) {
    check.message = name + ":" + std::to_string(end.line) + ": " + end.what;
    return check;
  }
  // A parse fault or bad end lines give kBad, the default outcome, while a missing end line has
  // its own outcome.
  if (end.kind == EndLinesRead::kNone) {
    check.outcome = RecordingCheck::kNothingToVerify;
    check.message = name +
                    ": nothing to verify: the recording has no end line (it was cut short, or "
                    "written before recordings had one)";
    return check;
  }
  // A session ends on the frame that counts Escape, and its recording holds
  // no key after it: keys that stop short or go on past do not verify.
  if (key_frames != end.result.frames) {
    check.outcome = RecordingCheck::kDiffers;
    check.message = name + ": does not verify: frames: the recording states " +
                    std::to_string(end.result.frames) + ", its keys hold " +
                    std::to_string(key_frames);
    return check;
  }
  // The bound is checked only after the keys match, so it is compared with a frame count the keys
  // bear out. With the default bound, a recording stating 10000001 matching frames is kTooLong.
  if (end.result.frames > max_frames) {
    check.outcome = RecordingCheck::kTooLong;
    check.message = name + ": too long to verify: the recording states " +
                    std::to_string(end.result.frames) + " frames, past the bound of " +
                    std::to_string(max_frames);
    return check;
  }
  check.outcome = RecordingCheck::kPasses;
  check.summary = end.summary;
  // Only for kPasses is the stated result moved out, and the message stays empty.
  check.stated = std::move(end.result);
  return check;
}

}  // namespace sixshot::replay

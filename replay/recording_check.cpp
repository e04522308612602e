#include "replay/recording_check.h"

namespace sixshot::replay {

RecordingCheck CheckRecording(std::string_view text, const std::string& name, uint64_t max_frames) {
  RecordingCheck check;
  ScriptError fault;
  if (!ParseScript(text, check.script, fault)) {
    check.message = name + ":" + std::to_string(fault.line) + ": " + fault.what;
    return check;
  }
  const EndLinesRead end = ReadEndLines(text);
  if (end.kind == EndLinesRead::kBad) {
    check.message = name + ":" + std::to_string(end.line) + ": " + end.what;
    return check;
  }
  if (end.kind == EndLinesRead::kNone) {
    check.outcome = RecordingCheck::kNothingToVerify;
    check.message = name +
                    ": nothing to verify: the recording has no end line (it was cut short, or "
                    "written before recordings had one)";
    return check;
  }
  // At most 64 MiB of lines of at most 100000000 frames each: no overflow.
  uint64_t key_frames = 0;
  for (const Segment& segment : check.script) key_frames += segment.frames;
  if (key_frames < end.result.frames) {
    check.outcome = RecordingCheck::kDiffers;
    check.message = name + ": does not verify: frames: the recording states " +
                    std::to_string(end.result.frames) + ", its keys hold " +
                    std::to_string(key_frames);
    return check;
  }
  if (end.result.frames > max_frames) {
    check.outcome = RecordingCheck::kTooLong;
    check.message = name + ": too long to verify: the recording states " +
                    std::to_string(end.result.frames) + " frames, past the bound of " +
                    std::to_string(max_frames);
    return check;
  }
  // Keys past the stated frames: one more frame shows whether the session
  // went on (it does not verify) or had ended there on Escape; the rest of
  // them never runs.
  uint64_t kept = 0;
  for (std::size_t i = 0; i < check.script.size(); ++i) {
    const uint64_t room = end.result.frames + 1 - kept;
    if (check.script[i].frames >= room) {
      check.script[i].frames = static_cast<uint32_t>(room);
      check.script.resize(i + 1);
      break;
    }
    kept += check.script[i].frames;
  }
  check.outcome = RecordingCheck::kPasses;
  check.stated = end.result;
  return check;
}

}  // namespace sixshot::replay

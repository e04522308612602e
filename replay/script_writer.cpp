/*
 * Run-length encodes per-frame keys. Add grows an open Segment until the held keys change, a press
 * is made or the count is full, and then formats that Segment into a buffer of finished lines.
 * Lines can be drained as they are finished or all at the end. FirstFrames cuts parsed script text
 * after a given frame.
 */
#include "replay/script_writer.h"

#include <algorithm>

namespace sixshot::replay {
namespace {

// Bit i gives kKeyLetters[i]; a mask with no bit set gives "-".
std::string Letters(uint8_t keys) {
  std::string out;
  for (int i = 0; i < kScriptKeys; ++i) {
    if (keys & (1 << i)) out += kKeyLetters[i];
  }
  return out.empty() ? "-" : out;
}

std::string PressLetters(const std::array<uint8_t, kScriptKeys>& presses) {
  std::string out;
  for (int i = 0; i < kScriptKeys; ++i) out.append(presses[i], kKeyLetters[i]);
  return out.empty() ? "-" : out;
}

bool NoPresses(const FrameKeys& frame) {
  return std::all_of(frame.presses.begin(), frame.presses.end(), [](uint8_t n) { return n == 0; });
}

}  // namespace

std::string FormatSegment(const Segment& segment) {
  std::string line = std::to_string(segment.frames) + " " + Letters(segment.keys);
  if (segment.has_presses) line += " / " + PressLetters(segment.presses);
  return line + "\n";
}

void ScriptWriter::Add(const FrameKeys& given) {
  FrameKeys frame = given;
  for (uint8_t& n : frame.presses) n = std::min<uint8_t>(n, kMaxPresses);
  frame.held &= kAllKeys;

  // The same held keys and no press: the open line runs one frame longer
  // (its later frames get no presses, and the automatic rule gives none).
  if (open_ && frame.held == line_.keys && NoPresses(frame) && line_.frames < kMaxCount) {
    ++line_.frames;
    previous_held_ = frame.held;
    return;
  }
  // A full line also ends here: 100000001 frames of the same keys become a line of 100000000 and a
  // line of 1.
  CloseLine();
  const FrameKeys automatic = AutomaticPresses(frame.held, previous_held_);
  line_ = Segment{};
  line_.frames = 1;
  line_.keys = frame.held;
  // The press section is kept only when the presses differ from what the automatic rule gives for
  // this change of held keys.
  line_.has_presses = frame.presses != automatic.presses;
  if (line_.has_presses) line_.presses = frame.presses;
  open_ = true;
  previous_held_ = frame.held;
}

void ScriptWriter::CloseLine() {
  if (open_) finished_ += FormatSegment(line_);
  open_ = false;
}

std::string ScriptWriter::TakeFinishedLines() {
  std::string out;
  out.swap(finished_);
  return out;
}

std::string ScriptWriter::OpenLine() const {
  return open_ ? FormatSegment(line_) : std::string();
}

std::string ScriptWriter::TakeAll() {
  CloseLine();
  return TakeFinishedLines();
}

std::string WriteScript(const std::vector<FrameKeys>& frames) {
  ScriptWriter writer;
  for (const FrameKeys& frame : frames) writer.Add(frame);
  return writer.TakeAll();
}

std::string FirstFrames(std::string_view text, uint64_t frames) {
  uint64_t counted = 0;
  std::size_t cut = std::string_view::npos;  // where the line that ends past `frames` begins
  Segment last;
  ScriptError error;
  const bool parses = ParseScript(
      text,
      [&](const Segment& segment, std::string_view line) {
        // Only the first line to pass `frames` is cut, but the parse still runs on to the end, so
        // a fault on a later line still yields empty text.
        if (cut != std::string_view::npos) return;
        if (counted + segment.frames > frames) {
          cut = static_cast<std::size_t>(line.data() - text.data());
          last = segment;
          // With the lines "120 RF" and "30 -" and frames 100, the cut is at offset 0 and the
          // result is "100 RF", with any press section kept. With frames 0 the rewritten line
          // holds 0 frames and is left out.
          last.frames = static_cast<uint32_t>(frames - counted);
        }
        counted += segment.frames;
      },
      error);
  if (!parses) return {};
  if (cut == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, cut)) + (last.frames > 0 ? FormatSegment(last) : "");
}

}  // namespace sixshot::replay

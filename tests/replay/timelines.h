// Key timelines for the replay tests: generated ones (every key held, let go,
// held across frames, tapped within a frame, pressed twice, and let go and
// pressed again between two frames, from a fixed seed), and the frames a
// script's text plays.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "replay/frame_keys.h"
#include "replay/key_schedule.h"
#include "replay/script.h"

namespace sixshot::replay {

// A small xorshift generator: the same numbers on every compiler.
class TestRandom {
 public:
  explicit TestRandom(uint64_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Below(uint32_t bound) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 33) % bound;
  }

 private:
  uint64_t state_;
};

inline std::vector<FrameKeys> GenerateTimeline(uint64_t seed, int frames) {
  TestRandom random(seed);
  std::vector<FrameKeys> out;
  uint8_t held = 0;
  for (int f = 0; f < frames; ++f) {
    const uint8_t before = held;
    // Mostly long holds: a key changes on about one frame in six.
    if (random.Below(6) == 0) held = static_cast<uint8_t>(held ^ (1 << random.Below(kScriptKeys)));
    FrameKeys frame = AutomaticPresses(held, before);
    switch (random.Below(12)) {
      case 0:  // a tap shorter than a frame
        ++frame.presses[random.Below(kScriptKeys)];
        break;
      case 1:  // let go and pressed again between frames, or a double press
        frame.presses[random.Below(kScriptKeys)] += 2;
        break;
      case 2:  // a key that went down without a press the game could count
        frame.presses.fill(0);
        break;
      case 3:  // many presses in a long frame
        frame.presses[random.Below(kScriptKeys)] =
            static_cast<uint8_t>(random.Below(kMaxPresses + 1));
        break;
      default:
        break;
    }
    out.push_back(frame);
  }
  return out;
}

// The frames a script plays, frame by frame; a script that does not parse
// fails the test.
inline std::vector<FrameKeys> ScheduledFrames(const std::string& text) {
  std::vector<Segment> segments;
  ScriptError error;
  EXPECT_TRUE(ParseScript(text, segments, error)) << error.line << ": " << error.what;
  KeySchedule schedule(segments);
  std::vector<FrameKeys> frames;
  FrameKeys frame;
  while (schedule.Next(frame)) frames.push_back(frame);
  return frames;
}

}  // namespace sixshot::replay

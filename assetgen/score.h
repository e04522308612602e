// The theme as a list of notes on a grid of sixteenth-note steps.
#pragma once

#include <vector>

namespace assetgen {

enum class Voice { kLead, kBass, kPad, kPluck, kKick, kSnare, kHatClosed, kHatOpen, kCrash };

struct NoteEvent {
  Voice voice;
  int step;         // start, in sixteenths from the top of the loop
  int length;       // in sixteenths
  int note;         // MIDI note number; ignored by drums
  double velocity;  // 0..1
  double pan;       // -1 left .. 1 right
};

constexpr int kStepsPerBar = 16;
constexpr int kBars = 24;
constexpr int kLoopSteps = kStepsPerBar * kBars;
// 5500 samples a sixteenth is 120.3 beats a minute, and every step starts on a whole sample.
constexpr int kStepSamples = 5500;

std::vector<NoteEvent> ComposeTheme();

}  // namespace assetgen

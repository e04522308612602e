// Sound building blocks: oscillators, filters, envelopes and the instrument voices
// that the effects and the theme are made of. Every voice renders into a mono buffer
// of full-scale samples at 44.1 kHz.
#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/audio_constants.h"
#include "assetgen/rng.h"

namespace assetgen {

using Samples = std::vector<double>;

double MidiToHz(double note);
int SecondsToSamples(double seconds);

// Band-limited sawtooth and square (polyBLEP), so high notes do not alias.
class Oscillator {
 public:
  enum class Shape { kSaw, kSquare, kTriangle, kSine };
  explicit Oscillator(Shape shape, double phase = 0.0) : shape_(shape), phase_(phase) {}
  double Next(double hz);

 private:
  Shape shape_;
  double phase_;
  double triangle_ = 0.0;  // leaky-integrated square
};

// Two-pole state-variable filter with lowpass, bandpass and highpass outputs.
class Filter {
 public:
  struct Out {
    double low, band, high;
  };
  Out Next(double in, double cutoff_hz, double resonance = 0.7);

 private:
  double low_ = 0, band_ = 0;  // the two integrators' states
};

// Linear attack, exponential-ish decay to the sustain level, linear release after
// `hold` seconds. Returns the gain at time t seconds after the note starts.
struct Envelope {
  double attack, decay, sustain, release;
  double At(double t, double hold) const;
  double Length(double hold) const { return hold + release; }
};

// Scales the buffer so its largest magnitude is `peak`.
void Normalise(Samples& s, double peak);

// Instrument voices of the theme. `seconds` is how long the key is held; the buffer
// also holds the release tail.
Samples Lead(double hz, double seconds, double velocity);
Samples Bass(double hz, double seconds, double velocity);
Samples Pad(double hz, double seconds, double velocity);
Samples Pluck(double hz, double seconds, double velocity);
Samples Kick(double velocity);
Samples Snare(double velocity, std::uint64_t seed);
Samples HiHat(double velocity, bool open, std::uint64_t seed);
Samples Crash(double velocity, std::uint64_t seed);

}  // namespace assetgen

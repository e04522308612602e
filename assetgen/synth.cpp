/*
 * Implements the sound building blocks and the voices built from them. Each pitched voice makes a
 * buffer of held time plus release, then, sample by sample, mixes fresh Oscillators, runs the mix
 * through a fresh Filter and multiplies by its Envelope's gain. Oscillator and Filter keep state
 * from one call to the next (phase, integrators), so Next must be called once per output sample,
 * in order. Drums use seeded Rng noise or a swept sine and fade in through Onset.
 */
#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Residual that smooths a jump at a phase wrap: over the dt after the wrap it runs from -1 up to 0
// as 2u - u² - 1, over the dt before it from 0 up to 1 as (u + 1)², and elsewhere it is 0.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A zero-filled buffer holding the rounded sample count.
Samples Blank(double seconds) {
  return Samples(SecondsToSamples(seconds), 0.0);
}

// A one-millisecond fade-in, so a drum never starts on a step (and the loop's first
// sample, a kick, follows its last without a click).
double Onset(double t) {
  // At 44.1 kHz the ramp lasts about 44 samples; Onset(0.0005) is 0.5.
  return std::min(1.0, t / 0.001);
}

}  // namespace

double MidiToHz(double note) {
  // Note 69 is 440 Hz, and each 12 notes double the frequency, so note 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int SecondsToSamples(double seconds) {
  // Rounds to the nearest sample: 0.42 s gives 18522.
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

double Oscillator::Next(double hz) {
  // Phase step per sample: 441 Hz gives 0.01, a cycle of 100 samples.
  const double dt = hz / kSampleRate;
  double out = 0.0;
  switch (shape_) {
    case Shape::kSine:
      out = std::sin(2.0 * kPi * phase_);
      break;
    case Shape::kSaw:
      // Naive ramp from -1 to 1; the wrap is a downward jump, so the residual is subtracted.
      out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Shape::kSquare:
    case Shape::kTriangle: {
      // +1 for the first half-cycle and -1 for the second; the rising edge at phase 0 gets the
      // residual added, and the falling edge at 0.5 is shifted by fmod so it looks like a wrap,
      // then subtracted.
      out = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, dt) -
            PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
      if (shape_ == Shape::kTriangle) {
        // Summing 4·dt·square over half a cycle (0.5/dt samples) adds 2, so the ramp swings from
        // -1 to 1; the 0.999 factor leaks away any offset that builds up.
        triangle_ = dt * out * 4.0 + (1.0 - 0.001) * triangle_;
        out = triangle_;
      }
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return out;
}

Filter::Out Filter::Next(double in, double cutoff_hz, double resonance) {
  // Trapezoidal (zero-delay) form: stable at every cutoff below Nyquist.
  const double g = std::tan(kPi * std::clamp(cutoff_hz, 10.0, 0.45 * kSampleRate) / kSampleRate);
  // Damping is the inverse of resonance; the 0.5 floor caps it at 2.
  const double k = 1.0 / std::max(resonance, 0.5);
  const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
  const double v3 = in - low_;
  const double v1 = a1 * band_ + a2 * v3;
  const double v2 = low_ + a2 * band_ + a3 * v3;
  // Each integrator's new state is twice its new output minus its old state.
  band_ = 2.0 * v1 - band_;
  low_ = 2.0 * v2 - low_;
  // Highpass is the input minus the damped bandpass minus the lowpass.
  return {v2, v1, in - k * v1 - v2};
}

double Envelope::At(double t, double hold) const {
  // Gain as if the key were still held at time u: a linear rise to 1 over attack, then an
  // exponential settle toward sustain with time constant decay (floored at 0.1 ms).
  auto before_release = [this](double u) {
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
  };
  if (t < 0) return 0.0;
  if (t < hold) return before_release(t);
  const double level = before_release(hold);
  const double r = (t - hold) / release;
  // Release starts at the level reached at hold and falls as (1 - r)²; for Lead's 0.12 s release,
  // 0.06 s after hold the gain is a quarter of that level.
  return r >= 1.0 ? 0.0 : level * (1.0 - r) * (1.0 - r);
}

void Normalise(Samples& s, double peak) {
  double top = 0.0;
  for (double v : s) top = std::max(top, std::abs(v));
  // An all-zero buffer is left as it is instead of being divided by zero.
  if (top > 0)
    for (double& v : s) v *= peak / top;
}

Samples Lead(double hz, double seconds, double velocity) {
  const Envelope env{0.012, 0.25, 0.65, 0.12};
  Samples out = Blank(env.Length(seconds));
  // The saw starts at phase 0.37 and, below, runs 0.4% sharp, which thickens the tone.
  Oscillator a(Oscillator::Shape::kSquare), b(Oscillator::Shape::kSaw, 0.37);
  Filter f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Vibrato that eases in once the note has sounded a while.
    const double vib = 1.0 + 0.004 * std::min(1.0, t / 0.35) * std::sin(2 * kPi * 5.2 * t);
    const double raw = 0.6 * a.Next(hz * vib) + 0.4 * b.Next(hz * vib * 1.004);
    // For 440 Hz, the cutoff starts at 5280 Hz and settles toward 2080 Hz with a 0.18 s time
    // constant.
    const double cutoff = hz * 2.0 + 3200.0 * std::exp(-t / 0.18) + 1200.0;
    out[i] = f.Next(raw, cutoff, 0.9).low * env.At(t, seconds) * velocity;
  }
  return out;
}

Samples Bass(double hz, double seconds, double velocity) {
  const Envelope env{0.004, 0.12, 0.7, 0.05};
  Samples out = Blank(env.Length(seconds));
  Oscillator saw(Oscillator::Shape::kSaw), sub(Oscillator::Shape::kSine);
  Filter f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Sweeps from 1580 Hz down toward 180 Hz, with a 70 ms time constant.
    const double cutoff = 180.0 + 1400.0 * std::exp(-t / 0.07);
    const double raw = 0.7 * saw.Next(hz) + 0.6 * sub.Next(hz);
    out[i] = f.Next(raw, cutoff, 1.1).low * env.At(t, seconds) * velocity;
  }
  return out;
}

Samples Pad(double hz, double seconds, double velocity) {
  const Envelope env{0.45, 1.0, 0.8, 0.6};
  Samples out = Blank(env.Length(seconds));
  // Three saws at staggered phases and, below, tuned 0.4% flat, in tune and 0.5% sharp.
  Oscillator a(Oscillator::Shape::kSaw, 0.0), b(Oscillator::Shape::kSaw, 0.31),
      c(Oscillator::Shape::kSaw, 0.67);
  Filter f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double raw = (a.Next(hz * 0.996) + b.Next(hz) + c.Next(hz * 1.005)) / 3.0;
    // The cutoff wobbles between 600 and 1200 Hz on a four-second cycle.
    const double cutoff = 900.0 + 300.0 * std::sin(2 * kPi * 0.25 * t);
    out[i] = f.Next(raw, cutoff, 0.6).low * env.At(t, seconds) * velocity;
  }
  return out;
}

Samples Pluck(double hz, double seconds, double velocity) {
  // Sustain 0, so the note dies away after the decay however long the key is held.
  const Envelope env{0.002, 0.09, 0.0, 0.03};
  Samples out = Blank(env.Length(seconds));
  Oscillator sq(Oscillator::Shape::kSquare, 0.1);
  Filter f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double cutoff = 600.0 + 4000.0 * std::exp(-t / 0.05);
    out[i] = f.Next(sq.Next(hz), cutoff, 0.8).low * env.At(t, seconds) * velocity;
  }
  return out;
}

Samples Kick(double velocity) {
  Samples out = Blank(0.42);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Pitch falls from 164 Hz toward 44 Hz; the phase is summed by hand because the frequency
    // changes every sample.
    const double hz = 44.0 + 120.0 * std::exp(-t / 0.035);
    phase += hz / kSampleRate;
    // A 4 ms click that falls from 0.4 to 0 marks the beat.
    const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.4 : 0.0;
    out[i] = (std::sin(2 * kPi * phase) * std::exp(-t / 0.16) + click) * Onset(t) * velocity;
  }
  return out;
}

Samples Snare(double velocity, std::uint64_t seed) {
  Samples out = Blank(0.3);
  Rng rng(seed);
  Filter f;
  Oscillator body(Oscillator::Shape::kSine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double noise = f.Next(rng.Signed(), 5200.0, 0.7).low * std::exp(-t / 0.075);
    // A sine body gliding from 185 to 155 Hz over 50 ms under lowpassed noise; the same seed
    // always gives the same hit.
    const double tone = body.Next(185.0 - 30.0 * std::min(1.0, t / 0.05)) * std::exp(-t / 0.04);
    out[i] = (0.8 * noise + 0.45 * tone) * Onset(t) * velocity;
  }
  return out;
}

Samples HiHat(double velocity, bool open, std::uint64_t seed) {
  // The open hat lasts 0.28 s with a 90 ms decay, the closed one 70 ms with an 18 ms decay.
  Samples out = Blank(open ? 0.28 : 0.07);
  Rng rng(seed);
  Filter f;
  const double tau = open ? 0.09 : 0.018;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = f.Next(rng.Signed(), 7000.0, 0.9).high * std::exp(-t / tau) * Onset(t) * velocity;
  }
  return out;
}

Samples Crash(double velocity, std::uint64_t seed) {
  Samples out = Blank(1.6);
  Rng rng(seed);
  Filter f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = f.Next(rng.Signed(), 5000.0, 0.6).high * std::exp(-t / 0.45) * Onset(t) * velocity;
  }
  return out;
}

}  // namespace assetgen

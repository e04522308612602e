// The three sound effects.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "actors/assets.h"
#include "assetgen/sounds.h"
#include "assetgen/synth.h"
#include "assetgen/wav_writer.h"

namespace assetgen {

namespace {

// One explosion starts eight copies at once and the copies add up to eight times one,
// on top of whatever the music plays: a single copy peaks at 0.055, so eight of them
// over the music's loudest moment stay under full scale.
constexpr double kExplosionPeak = 0.055;
// Saturation flattens the explosion's few sharp peaks, so it sounds loud for the room
// it takes: eight copies come out louder than the music's loudest moments.
constexpr double kExplosionDrive = 1.5;
// The volley repeats about four times a second while fire is held: keep it soft and short.
constexpr double kVolleyPeak = 0.13;
constexpr double kVolleySeconds = 0.14;
// The pickup is rare and high: it rings out above the music.
constexpr double kChimePeak = 0.42;

constexpr std::uint64_t kExplosionSeed = 0xB0057ull;

Samples Explosion() {
  Samples out(SecondsToSamples(1.1), 0.0);
  Rng rng(kExplosionSeed);
  Filter rumble, crackle_filter;
  Oscillator thump(Oscillator::Shape::kSine);
  double held = 0.0;  // sample-and-hold noise gives the rumble its grit
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 3 == 0) held = rng.Signed();
    const double cutoff = 180.0 + 2600.0 * std::exp(-t / 0.12);
    const double body = rumble.Next(0.6 * held + 0.4 * rng.Signed(), cutoff, 0.8).low;
    const double attack = std::min(1.0, t / 0.003);
    const double noise = body * attack * std::exp(-t / 0.32);
    const double boom =
        thump.Next(38.0 + 70.0 * std::exp(-t / 0.06)) * std::exp(-t / 0.18) * attack;
    // Sparse crackles in the first moments.
    double crackle = 0.0;
    if (t < 0.45 && rng.Unit() < 0.004 * (1.0 - t / 0.45)) crackle = rng.Signed() * 2.0;
    crackle = crackle_filter.Next(crackle, 3000.0, 0.7).band;
    out[i] = 1.0 * noise + 0.9 * boom + 0.6 * crackle;
  }
  Normalise(out, 1.0);
  for (double& v : out) v = std::tanh(kExplosionDrive * v);
  Normalise(out, kExplosionPeak);
  return out;
}

Samples Volley() {
  Samples out(SecondsToSamples(kVolleySeconds), 0.0);
  Rng rng(kExplosionSeed + 1);
  Oscillator a(Oscillator::Shape::kTriangle), b(Oscillator::Shape::kSquare, 0.25);
  Filter tone_filter, puff_filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = 420.0 + 1100.0 * std::exp(-t / 0.03);
    const double tone = 0.7 * a.Next(hz) + 0.3 * b.Next(hz * 1.5);
    const double soft = tone_filter.Next(tone, 2600.0, 0.7).low;
    const double puff = puff_filter.Next(rng.Signed(), 1800.0, 0.7).band * std::exp(-t / 0.012);
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.035);
    // Fade the very end so the sound never stops on a step.
    const double tail = std::min(1.0, (kVolleySeconds - t) / 0.02);
    out[i] = (soft * env + 0.5 * puff * std::min(1.0, t / 0.002)) * tail;
  }
  Normalise(out, kVolleyPeak);
  return out;
}

// A quick rising arpeggio of bell tones in E major.
Samples Chime() {
  const double notes[] = {76, 80, 83, 88};  // E5 G#5 B5 E6, played an octave up
  constexpr double kGap = 0.055;
  Samples out(SecondsToSamples(0.9), 0.0);
  for (int n = 0; n < 4; ++n) {
    const double hz = MidiToHz(notes[n] + 12);
    const int start = SecondsToSamples(n * kGap);
    const double decay = n == 3 ? 0.28 : 0.12;
    for (size_t i = start; i < out.size(); ++i) {
      const double t = static_cast<double>(i - start) / kSampleRate;
      const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
      const double bell = std::sin(2 * kPi * hz * t) + 0.35 * std::sin(2 * kPi * hz * 2.0 * t) +
                          0.12 * std::sin(2 * kPi * hz * 3.01 * t) * std::exp(-t / 0.05);
      out[i] += bell * env * (n == 3 ? 1.0 : 0.75);
    }
  }
  const double fade = 0.05;
  for (size_t i = 0; i < out.size(); ++i) {
    const double left = static_cast<double>(out.size() - i) / kSampleRate;
    if (left < fade) out[i] *= left / fade;
  }
  Normalise(out, kChimePeak);
  return out;
}

}  // namespace

void WriteSoundEffects(const std::string& folder) {
  const std::filesystem::path dir = folder;
  WriteMonoWav((dir / sixshot::data::kExplodeSoundFile).string(), Explosion());
  WriteMonoWav((dir / sixshot::data::kShootSoundFile).string(), Volley());
  WriteMonoWav((dir / sixshot::data::kCollectSoundFile).string(), Chime());
}

}  // namespace assetgen

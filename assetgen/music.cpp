// Renders the theme to a stereo loop and encodes it. Notes that ring past the end of
// the loop wrap around to its start, and the echo is run until it settles, so the
// last sample leads straight into the first.
#include <algorithm>
#include <cmath>

#include "assetgen/ogg_writer.h"
#include "assetgen/score.h"
#include "assetgen/sounds.h"
#include "assetgen/synth.h"

namespace assetgen {

namespace {

constexpr size_t kLoopSamples = static_cast<size_t>(kLoopSteps) * kStepSamples;
constexpr double kStepSeconds = static_cast<double>(kStepSamples) / kSampleRate;
constexpr float kOggQuality = 0.35f;

// The theme sits well under the effects: -22 dBFS RMS, with its rare loudest peaks
// (kick, bass and lead landing together) held under a ceiling by a gentle limiter. Eight
// explosions at once must still fit on top of the loudest moment without clipping.
constexpr double kMasterRms = 0.0794;  // -22 dBFS
constexpr double kMasterCeiling = 0.36;
// The limiter's gain eases down over the 2 ms before a peak and comes back over 80 ms,
// so it never steps and never pumps with the beat.
constexpr int kLimiterRampSamples = kSampleRate / 500;
constexpr double kLimiterReleaseSeconds = 0.08;

// A ping-pong echo three sixteenths long, feeding back through a gentle lowpass.
constexpr size_t kEchoSamples = 3 * kStepSamples;
constexpr double kEchoFeedback = 0.38;
constexpr int kEchoSettlingLoops = 3;

struct Mix {
  std::vector<double> left = std::vector<double>(kLoopSamples, 0.0);
  std::vector<double> right = std::vector<double>(kLoopSamples, 0.0);
  std::vector<double> echo_send = std::vector<double>(kLoopSamples, 0.0);
};

struct VoiceSettings {
  double level;
  double echo;
};

VoiceSettings Settings(Voice v) {
  switch (v) {
    case Voice::kLead:
      return {0.55, 0.32};
    case Voice::kBass:
      return {0.6, 0.0};
    case Voice::kPad:
      return {0.3, 0.15};
    case Voice::kPluck:
      return {0.35, 0.4};
    case Voice::kKick:
      return {0.9, 0.0};
    case Voice::kSnare:
      return {0.45, 0.08};
    case Voice::kHatClosed:
      return {0.22, 0.0};
    case Voice::kHatOpen:
      return {0.2, 0.0};
    case Voice::kCrash:
      return {0.2, 0.05};
  }
  return {0, 0};
}

Samples Render(const NoteEvent& n, std::uint64_t seed) {
  const double hz = MidiToHz(n.note);
  const double held = n.length * kStepSeconds * 0.9;
  switch (n.voice) {
    case Voice::kLead:
      return Lead(hz, held, n.velocity);
    case Voice::kBass:
      return Bass(hz, held, n.velocity);
    case Voice::kPad:
      return Pad(hz, n.length * kStepSeconds, n.velocity);
    case Voice::kPluck:
      return Pluck(hz, held, n.velocity);
    case Voice::kKick:
      return Kick(n.velocity);
    case Voice::kSnare:
      return Snare(n.velocity, seed);
    case Voice::kHatClosed:
      return HiHat(n.velocity, false, seed);
    case Voice::kHatOpen:
      return HiHat(n.velocity, true, seed);
    case Voice::kCrash:
      return Crash(n.velocity, seed);
  }
  return {};
}

void Place(Mix& mix, const NoteEvent& n, const Samples& s) {
  const VoiceSettings vs = Settings(n.voice);
  const double left = vs.level * std::min(1.0, 1.0 - n.pan);
  const double right = vs.level * std::min(1.0, 1.0 + n.pan);
  const size_t start = static_cast<size_t>(n.step) * kStepSamples;
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t at = (start + i) % kLoopSamples;  // tails wrap into the top of the loop
    mix.left[at] += s[i] * left;
    mix.right[at] += s[i] * right;
    mix.echo_send[at] += s[i] * vs.level * vs.echo;
  }
}

// Runs the echo over the loop several times and keeps the last pass, by which time
// the echo carried over the loop's end is what it would be in endless play.
void AddEcho(Mix& mix) {
  std::vector<double> line_l(kEchoSamples, 0.0), line_r(kEchoSamples, 0.0);
  double damp_l = 0, damp_r = 0;
  size_t pos = 0;
  for (int pass = 0; pass < kEchoSettlingLoops; ++pass) {
    const bool last = pass == kEchoSettlingLoops - 1;
    for (size_t i = 0; i < kLoopSamples; ++i) {
      const double out_l = line_l[pos], out_r = line_r[pos];
      damp_l += 0.35 * (out_l - damp_l);
      damp_r += 0.35 * (out_r - damp_r);
      // Ping-pong: the send enters on the left, and each repeat crosses sides.
      line_l[pos] = mix.echo_send[i] + damp_r * kEchoFeedback;
      line_r[pos] = damp_l * kEchoFeedback;
      pos = (pos + 1) % kEchoSamples;
      if (last) {
        mix.left[i] += out_l;
        mix.right[i] += out_r;
      }
    }
  }
}

// The gain, per sample, that keeps both sides of the loop within `ceiling`. Around each
// sample over it the gain is held at what that sample needs for a ramp's length either
// side, then eased back up, then averaged over a ramp's length; the average at a peak
// only takes in values at or below what the peak needs. Everything wraps around the
// loop, like the music.
std::vector<double> LimiterGain(const Mix& mix, double ceiling) {
  const size_t n = kLoopSamples;
  const size_t ramp = kLimiterRampSamples;
  std::vector<double> held(n, 1.0);
  for (size_t i = 0; i < n; ++i) {
    const double top = std::max(std::abs(mix.left[i]), std::abs(mix.right[i]));
    if (top <= ceiling) continue;
    for (size_t k = n - ramp; k <= n + ramp; ++k) {
      double& g = held[(i + k) % n];
      g = std::min(g, ceiling / top);
    }
  }
  // The release runs around the loop twice, so the end of the loop eases into its start.
  const double keep = std::exp(-1.0 / (kLimiterReleaseSeconds * kSampleRate));
  double eased = 1.0;
  for (size_t pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      eased = std::min(held[i], 1.0 - (1.0 - eased) * keep);
      if (pass == 1) held[i] = eased;
    }
  }
  std::vector<double> gain(n);
  double sum = 0;
  for (size_t k = n - ramp; k <= n + ramp; ++k) sum += held[k % n];
  for (size_t i = 0; i < n; ++i) {
    gain[i] = sum / static_cast<double>(2 * ramp + 1);
    sum += held[(i + ramp + 1) % n] - held[(i + n - ramp) % n];
  }
  return gain;
}

}  // namespace

void WriteMusic(const std::string& path) {
  Mix mix;
  const std::vector<NoteEvent> notes = ComposeTheme();
  std::uint64_t seed = 0x5EED;
  for (const NoteEvent& n : notes) Place(mix, n, Render(n, seed++));
  AddEcho(mix);

  double power = 0;
  for (size_t i = 0; i < kLoopSamples; ++i)
    power += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
  const double rms = std::sqrt(power / (2.0 * kLoopSamples));
  const std::vector<double> limit = LimiterGain(mix, kMasterCeiling * rms / kMasterRms);
  const double gain = kMasterRms / rms;
  std::vector<float> left(kLoopSamples), right(kLoopSamples);
  for (size_t i = 0; i < kLoopSamples; ++i) {
    left[i] = static_cast<float>(mix.left[i] * limit[i] * gain);
    right[i] = static_cast<float>(mix.right[i] * limit[i] * gain);
  }
  WriteStereoOgg(path, left, right, kOggQuality);
}

}  // namespace assetgen

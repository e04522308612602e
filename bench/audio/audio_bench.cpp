// What the audio layer costs: mixing one 10 ms block of output with 64 voices
// sounding (eight explosions of eight voices each), and decoding the music in
// full, which the player waits for at start-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/ogg_loader.h"

namespace sixshot::audio {
namespace {

constexpr int kOutputRate = 48000;
constexpr int kBlockFrames = kOutputRate / 100;  // 10 ms

// One second of noise, looping so that no voice ends while it is measured.
SoundData Noise(int rate, int channels) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> sample(-8000, 8000);
  SoundData sound;
  sound.samples.resize(static_cast<size_t>(rate) * channels);
  for (int16_t& s : sound.samples) s = static_cast<int16_t>(sample(random));
  sound.channels = channels;
  sound.sample_rate = rate;
  sound.loops = true;
  return sound;
}

// Arguments: voices, the sounds' sample rate, their channels. A rate other
// than the output's takes the interpolating path. The budget is 2% of the
// block: 200 us per iteration.
void BM_MixTenMilliseconds(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const SoundData sound = Noise(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  Mixer mixer(kOutputRate);
  std::deque<Voice> playing(static_cast<size_t>(voices));
  for (Voice& voice : playing) {
    voice.sound = &sound;
    mixer.Start(&voice);
  }
  std::vector<int16_t> out(2 * kBlockFrames);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlockFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MixTenMilliseconds)
    ->ArgNames({"voices", "rate", "channels"})
    ->Args({64, 44100, 1})
    ->Args({64, 44100, 2})
    ->Args({64, 48000, 1})
    ->Args({64, 48000, 2});

void BM_DecodeMusic(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    const DecodeResult result = DecodeOggFile(SIXSHOT_MUSIC_FILE);
    if (!result.ok()) {
      state.SkipWithError((SIXSHOT_MUSIC_FILE ": " + result.error).c_str());
      break;
    }
    frames = result.sound.frames();
    benchmark::DoNotOptimize(result.sound.samples.data());
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_DecodeMusic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixshot::audio

BENCHMARK_MAIN();

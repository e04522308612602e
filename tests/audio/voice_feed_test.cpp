#include "platform/audio/voice_feed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace sixshot::audio {
namespace {

constexpr int kRate = 48000;
constexpr int64_t kMs = 1'000'000;

SoundData Click(int16_t value, int frames = 1) {
  SoundData sound;
  sound.samples.assign(static_cast<size_t>(frames), value);
  sound.channels = 1;
  sound.sample_rate = kRate;
  return sound;
}

std::vector<int16_t> Left(VoiceFeed& feed, int frames, int64_t now_ns) {
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  feed.Render(out.data(), frames, now_ns);
  std::vector<int16_t> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  return left;
}

// The plays of one moment wait until the moment is over, then begin on the
// same output sample; a later moment is not held back by them.
TEST(VoiceFeed, PlaysOfOneMomentBeginTogether) {
  const SoundData click = Click(100);
  VoiceFeed feed(kRate);
  feed.Play(&click, 1, false, 0);
  feed.Play(&click, 2, false, kMs / 2);
  EXPECT_EQ(Left(feed, 2, kMs), (std::vector<int16_t>{0, 0}));  // still open
  feed.Play(&click, 3, false, kMs);
  EXPECT_EQ(Left(feed, 2, 5 * kMs), (std::vector<int16_t>{300, 0}));
}

TEST(VoiceFeed, OnlyTheNewestMomentWaits) {
  const SoundData click = Click(100);
  VoiceFeed feed(kRate);
  feed.Play(&click, 1, false, 0);
  feed.Play(&click, 2, false, 10 * kMs);
  EXPECT_EQ(Left(feed, 1, 11 * kMs), std::vector<int16_t>{100});
  EXPECT_EQ(Left(feed, 1, 13 * kMs), std::vector<int16_t>{100});
}

// Plays that never pause for a moment's length are not held back for ever.
TEST(VoiceFeed, AMomentIsHeldNoLongerThanTheLongestHold) {
  const SoundData click = Click(1);
  VoiceFeed feed(kRate);
  int64_t t = 0;
  for (; t < VoiceFeed::kLongestHoldNs; t += kMs) feed.Play(&click, 1, false, t);
  EXPECT_EQ(Left(feed, 1, t), std::vector<int16_t>{20});
}

TEST(VoiceFeed, FinishedVoicesAreReused) {
  const SoundData click = Click(1);
  VoiceFeed feed(kRate);
  for (int round = 0; round < 10; ++round) {
    const int64_t t = round * 100 * kMs;
    for (int i = 0; i < 8; ++i) feed.Play(&click, i + 1, false, t);
    Left(feed, 4, t + 10 * kMs);
  }
  EXPECT_EQ(feed.voices_made(), 8u);
}

// The game thread plays while the audio thread renders. Every voice is heard
// exactly once (the sum of all output equals the number of plays) and comes
// back for reuse; ThreadSanitizer watches the hand-over.
TEST(VoiceFeed, HandsVoicesAcrossThreads) {
  const SoundData click = Click(1);
  constexpr int kPlays = 20000;
  VoiceFeed feed(kRate);
  std::atomic<bool> played_all{false};
  int64_t heard = 0;
  std::thread audio([&] {
    std::vector<int16_t> out(2 * 64);
    int64_t now = 0;
    // Time runs far ahead of the plays, so that every moment closes at once.
    const auto render = [&] {
      now += VoiceFeed::kLongestHoldNs;
      feed.Render(out.data(), 64, now + (int64_t{1} << 50));
      for (size_t i = 0; i < out.size(); i += 2) heard += out[i];
    };
    while (!played_all.load(std::memory_order_acquire)) render();
    for (int i = 0; i < 4; ++i) render();
  });
  for (int i = 0; i < kPlays; ++i) {
    feed.Play(&click, i + 1, false, i);
    if (i % 16 == 0) std::this_thread::yield();
  }
  played_all.store(true, std::memory_order_release);
  audio.join();
  EXPECT_EQ(heard, kPlays);
}

}  // namespace
}  // namespace sixshot::audio

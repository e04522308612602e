/*
 * Unit tests for Mixer, run through MixerHarness. The harness owns each Voice in a deque, gives
 * its address to Mixer::Start, and reads Mix's interleaved left/right output. The cases cover
 * silence, mono spread to both sides, summing with one clip of the total, overlapping restarts,
 * the end of non-looping voices as reported by TakeFinished, gapless looping, voices replacing one
 * another on a channel, linear resampling, and separate music and effects levels with held music.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace sixshot::audio {
namespace {

constexpr int kRate = 48000;

// The rate defaults to the output rate, so these sounds play frame for frame without resampling.
SoundData MakeSound(std::vector<int16_t> samples, int channels, int rate = kRate,
                    bool loops = false) {
  SoundData sound;
  sound.samples = std::move(samples);
  sound.channels = channels;
  sound.sample_rate = rate;
  sound.loops = loops;
  return sound;
}

// Owns the voices the mixer borrows and reads its output frame by frame.
class MixerHarness {
 public:
  explicit MixerHarness(int rate = kRate) : mixer(rate) {}

  // emplace_back on a deque never moves earlier elements, so every pointer the mixer holds stays
  // valid while the harness lives.
  Voice* Start(const SoundData& sound, int32_t channel = 0, bool replaces = false) {
    Voice& voice = voices_.emplace_back();
    voice.sound = &sound;
    voice.channel = channel;
    voice.replaces = replaces;
    mixer.Start(&voice);
    return &voice;
  }

  // Interleaved left, right.
  std::vector<int16_t> Mix(int frames) {
    // Filled with 12345 rather than 0, so any output sample that Mix leaves unwritten shows up in
    // the comparisons.
    std::vector<int16_t> out(2 * static_cast<size_t>(frames), 12345);
    mixer.Mix(out.data(), frames);
    return out;
  }

  // Keeps the even indices of the interleaved output, which hold the left channel.
  std::vector<int16_t> Left(int frames) {
    std::vector<int16_t> both = Mix(frames), left;
    for (size_t i = 0; i < both.size(); i += 2) left.push_back(both[i]);
    return left;
  }

  // Calls TakeFinished until it returns null, collecting each finished voice in the order the
  // mixer gives them.
  std::vector<Voice*> Finished() {
    std::vector<Voice*> out;
    while (Voice* v = mixer.TakeFinished()) out.push_back(v);
    return out;
  }

  Mixer mixer;

 private:
  std::deque<Voice> voices_;  // stable addresses
};

TEST(Mixer, SilentWithNoVoices) {
  MixerHarness h;
  // Three frames give six zeros; the 12345 fill proves Mix wrote each of them.
  EXPECT_EQ(h.Mix(3), std::vector<int16_t>(6, 0));
}

TEST(Mixer, MonoIsHeardEquallyOnBothSidesAndStereoKeepsItsSides) {
  const SoundData mono = MakeSound({100, -200}, 1);
  const SoundData stereo = MakeSound({1000, -3000, 2000, 4000}, 2);
  MixerHarness h;
  h.Start(mono);
  EXPECT_EQ(h.Mix(2), (std::vector<int16_t>{100, 100, -200, -200}));
  h.Start(stereo);
  // The mono voice ended after its two frames, so only the stereo voice is heard here.
  EXPECT_EQ(h.Mix(2), (std::vector<int16_t>{1000, -3000, 2000, 4000}));
}

// Voices started together begin on the same output sample and add up; the
// sum is clipped once, so eight loud voices clip but eight quiet ones do not.
TEST(Mixer, EightVoicesAddUpAndClipOnce) {
  // 4095 * 8 = 32760 still fits, 4096 * 8 = 32768 is one past 32767 and clips, and -4096 * 8 =
  // -32768 is exactly the lowest value.
  const struct {
    int16_t sample;
    int16_t expected;
  } cases[] = {{1000, 8000},    {-1000, -8000}, {4095, 32760},   {4096, 32767},
               {-4096, -32768}, {30000, 32767}, {-30000, -32768}};
  for (const auto& c : cases) {
    const SoundData sound = MakeSound({c.sample, 0}, 1);
    MixerHarness h;
    for (int i = 0; i < 8; ++i) h.Start(sound);
    // Each sound's second frame is 0, so the second output frame is silent on both sides.
    EXPECT_EQ(h.Mix(2), (std::vector<int16_t>{c.expected, c.expected, 0, 0})) << c.sample;
  }
}

// Clipping happens on the sum, not per voice: a loud voice and its opposite cancel.
TEST(Mixer, ClipsTheSumNotEachVoice) {
  const SoundData loud = MakeSound({30000, 30000}, 1);
  const SoundData opposite = MakeSound({-30000, -20000}, 1);
  MixerHarness h;
  h.Start(loud);
  h.Start(loud);
  h.Start(opposite);
  // Frame 0 is 30000 + 30000 - 30000 = 30000, with no clipping even though the two loud voices
  // alone pass the limit; frame 1 is 30000 + 30000 - 20000 = 40000, which clips to 32767.
  EXPECT_EQ(h.Left(2), (std::vector<int16_t>{30000, 32767}));
}

TEST(Mixer, StartingAgainOverlapsInsteadOfCutting) {
  const SoundData sound = MakeSound({10, 20, 30, 40}, 1);
  MixerHarness h;
  h.Start(sound);
  EXPECT_EQ(h.Left(2), (std::vector<int16_t>{10, 20}));
  h.Start(sound);
  // The first voice is at frame 2 (sample 30) when the second starts at 10, so both sound together
  // until the first runs out after 40, and only the second remains active.
  EXPECT_EQ(h.Left(3), (std::vector<int16_t>{30 + 10, 40 + 20, 30}));
  EXPECT_EQ(h.mixer.active_voices(), 1);
}

TEST(Mixer, ANonLoopingVoiceEndsAfterItsLastFrameAndComesBack) {
  const SoundData sound = MakeSound({5, 6, 7}, 1);
  MixerHarness h;
  Voice* voice = h.Start(sound);
  // Three source frames, then zeros: the voice stops after its last frame.
  EXPECT_EQ(h.Left(5), (std::vector<int16_t>{5, 6, 7, 0, 0}));
  EXPECT_EQ(h.mixer.active_voices(), 0);
  // The finished voice comes back as the same pointer that was passed to Start.
  EXPECT_EQ(h.Finished(), std::vector<Voice*>{voice});
}

TEST(Mixer, ALoopingVoiceWrapsWithoutAGap) {
  const SoundData mono = MakeSound({1, 2, 3}, 1, kRate, true);
  const SoundData stereo = MakeSound({1, -1, 2, -2}, 2, kRate, true);
  MixerHarness h;
  h.Start(mono);
  // Mixed one frame at a time and in a long block: the same samples.
  std::vector<int16_t> one_by_one;
  for (int i = 0; i < 8; ++i) one_by_one.push_back(h.Left(1)[0]);
  EXPECT_EQ(one_by_one, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1, 2}));
  // Eight frames were already mixed, so output frame 1999 of this block is overall frame 2007;
  // 2007 % 3 = 0 selects sample 1.
  EXPECT_EQ(h.Left(2000)[1999], (8 + 1999) % 3 + 1);

  MixerHarness s;
  s.Start(stereo);
  EXPECT_EQ(s.Mix(3), (std::vector<int16_t>{1, -1, 2, -2, 1, -1}));
  // Looping voices never finish, so nothing is handed back.
  EXPECT_TRUE(s.Finished().empty());
}

TEST(Mixer, AVoiceOnAChannelReplacesTheOneThere) {
  const SoundData music = MakeSound({100, 100, 100, 100}, 1, kRate, true);
  const SoundData other = MakeSound({7, 7, 7, 7}, 1, kRate, true);
  MixerHarness h;
  Voice* first = h.Start(music, 3, true);
  Voice* elsewhere = h.Start(music, 4, true);
  // Both channels play the music: 100 + 100 = 200.
  EXPECT_EQ(h.Left(1), std::vector<int16_t>{200});
  h.Start(other, 3, true);
  // The voice on channel 3 is replaced: 100 from channel 4 plus 7 gives 107.
  EXPECT_EQ(h.Left(1), std::vector<int16_t>{107});
  EXPECT_EQ(h.Finished(), std::vector<Voice*>{first});
  // A voice without `replaces` leaves the channel's voice alone.
  h.Start(other, 4, false);
  // Without replaces, the voice is added: 100 + 7 + 7 = 114, with three voices active.
  EXPECT_EQ(h.Left(1), std::vector<int16_t>{114});
  EXPECT_EQ(h.mixer.active_voices(), 3);
  (void)elsewhere;
}

// Other rates are resampled with linear interpolation between neighbouring frames.
TEST(Mixer, ResamplesToTheOutputRate) {
  // Half rate gives each source frame two output frames, with midpoints 50 and 150. Double rate
  // skips every second source frame. The looping case interpolates from its last frame back to its
  // first. From 44.1 to 48 kHz, each output frame advances 0.91875 source frames, so frame 1 reads
  // 0.91875 * 4410 ≈ 4052.
  const struct {
    const char* name;
    int sound_rate;
    int output_rate;
    std::vector<int16_t> samples;
    bool loops;
    std::vector<int16_t> expected;
  } cases[] = {
      {"half rate", 24000, 48000, {0, 100, 200}, false, {0, 50, 100, 150, 200, 200, 0}},
      {"double rate", 96000, 48000, {0, 100, 200, 300, 400}, false, {0, 200, 400, 0}},
      {"half rate looping", 24000, 48000, {0, 100}, true, {0, 50, 100, 50, 0, 50}},
      {"44.1 to 48 kHz", 44100, 48000, {0, 4410, 8820, 13230}, false, {0, 4052, 8104, 12156}},
  };
  for (const auto& c : cases) {
    const SoundData sound = MakeSound(c.samples, 1, c.sound_rate, c.loops);
    MixerHarness h(c.output_rate);
    h.Start(sound);
    const std::vector<int16_t> left = h.Left(static_cast<int>(c.expected.size()));
    ASSERT_EQ(left.size(), c.expected.size());
    for (size_t i = 0; i < left.size(); ++i) {
      // A tolerance of 1 allows for rounding in the interpolation.
      EXPECT_NEAR(left[i], c.expected[i], 1) << c.name << " frame " << i;
    }
  }
}

// The music (every sound that loops) and the effects have levels of their
// own; held music is neither heard nor moves on.
TEST(Mixer, MusicAndEffectsHaveTheirOwnLevelsAndHeldMusicWaits) {
  // The looping flag is what makes this sound count as music for the levels.
  const SoundData music = MakeSound({1000, 2000, 3000}, 1, kRate, true);
  const SoundData effect = MakeSound({400, 400, 400, 400, 400, 400}, 1);
  const struct {
    const char* name;
    float music_level;
    float effects_level;
    std::vector<int16_t> left;  // three frames
  } cases[] = {
      {"both as made", 1.0f, 1.0f, {1400, 2400, 3400}},
      {"music silent", 0.0f, 1.0f, {400, 400, 400}},
      {"effects silent", 1.0f, 0.0f, {1000, 2000, 3000}},
      {"music at half, effects at a quarter", 0.5f, 0.25f, {600, 1100, 1600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MixerHarness h;
    // The third argument holds the music when true, as the second half of this test shows.
    h.mixer.SetLevels(c.music_level, c.effects_level, false);
    h.Start(music);
    h.Start(effect);
    // At levels 0.5 and 0.25 the first frame is 0.5 * 1000 + 0.25 * 400 = 600.
    EXPECT_EQ(h.Left(3), c.left);
  }

  MixerHarness h;
  h.Start(music);
  h.Start(effect);
  // 1000 from the music plus 400 from the effect.
  EXPECT_EQ(h.Left(1), std::vector<int16_t>{1400});
  h.mixer.SetLevels(1.0f, 1.0f, true);
  EXPECT_EQ(h.Left(2), (std::vector<int16_t>{400, 400})) << "the effects play on";
  h.mixer.SetLevels(1.0f, 1.0f, false);
  // The music did not advance while held, so it resumes at its second frame: 2000 + 400, then 3000
  // + 400.
  EXPECT_EQ(h.Left(2), (std::vector<int16_t>{2400, 3400})) << "the music goes on where it was";
}

}  // namespace
}  // namespace sixshot::audio

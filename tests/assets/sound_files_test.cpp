// The three effects and the theme, in the formats the game loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "actors/assets.h"
#include "tests/assets/decoded_files.h"

namespace asset_test {
namespace {

namespace data = sixshot::data;

constexpr int kFullScale = 32767;

int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

double DecibelsToSample(double db) {
  return kFullScale * std::pow(10.0, db / 20.0);
}

double Rms(const std::vector<std::int16_t>& s, size_t from, size_t to) {
  double power = 0;
  for (size_t i = from; i < to; ++i) power += static_cast<double>(s[i]) * s[i];
  return std::sqrt(power / static_cast<double>(to - from));
}

// The RMS of the loudest 50 ms, all channels together: how loud the sound is at its peak.
double LoudestWindowRms(const Sound& s) {
  const size_t window = static_cast<size_t>(s.rate / 20 * s.channels);
  double loudest = 0;
  for (size_t from = 0; from + window <= s.samples.size(); from += window / 4)
    loudest = std::max(loudest, Rms(s.samples, from, from + window));
  return loudest;
}

TEST(SoundEffects, Are16BitMonoPcmThatStartAndEndQuietly) {
  const struct {
    const char* file;
    double max_seconds;
  } cases[] = {
      {data::kExplodeSoundFile, 2.0},
      // A volley sounds every 16 frames while fire is held; it ends before the next.
      {data::kShootSoundFile, 16.0 / 60.0},
      {data::kCollectSoundFile, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Sound s = ReadWav(DataPath(c.file));
    EXPECT_EQ(s.format_tag, 1);
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.rate, 44100);
    EXPECT_EQ(s.bits, 16);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_LE(s.samples.size(), static_cast<size_t>(c.max_seconds * 44100));
    // A sound that starts or stops on a step clicks.
    EXPECT_LT(std::abs(s.samples.front()), kFullScale / 100);
    EXPECT_LT(std::abs(s.samples.back()), kFullScale / 100);
  }
}

// A destroyed enemy starts eight copies of the explosion at once. They add up to eight
// times one, over whatever the music plays, and the mixer clips the sum: the files keep
// 1 dB of headroom at the worst moment, the music's loudest.
TEST(SoundLevels, EightExplosionsOverTheLoudestMusicStayOneDecibelUnderFullScale) {
  const int explosion = Peak(ReadWav(DataPath(data::kExplodeSoundFile)).samples);
  const int music = Peak(ReadOgg(DataPath(data::kMusicFile)).samples);
  ASSERT_GT(explosion, 0);
  EXPECT_LE(music + 8 * explosion, DecibelsToSample(-1.0))
      << "music peak " << music << " + 8 x explosion peak " << explosion;
}

// The music sits under the effects but stays clearly present; an explosion's eight
// copies are at least as loud as the music at its loudest, both at their peaks and over
// their loudest 50 ms; the pickup rings out above the music.
TEST(SoundLevels, TheMusicSitsUnderTheEffects) {
  const Sound music = ReadOgg(DataPath(data::kMusicFile));
  const Sound explosion = ReadWav(DataPath(data::kExplodeSoundFile));
  const Sound chime = ReadWav(DataPath(data::kCollectSoundFile));
  ASSERT_EQ(music.channels, 2);
  const double music_rms = Rms(music.samples, 0, music.samples.size());
  EXPECT_GE(music_rms, DecibelsToSample(-24.0));
  EXPECT_LE(music_rms, DecibelsToSample(-20.0));
  EXPECT_GE(8 * Peak(explosion.samples), Peak(music.samples));
  EXPECT_GE(8 * LoudestWindowRms(explosion), LoudestWindowRms(music));
  EXPECT_GT(LoudestWindowRms(chime), 2 * music_rms);
}

TEST(Music, IsStereoAt44100HzAndAtLeast40Seconds) {
  const Sound m = ReadOgg(DataPath(data::kMusicFile));
  EXPECT_EQ(m.channels, 2);
  EXPECT_EQ(m.rate, 44100);
  EXPECT_GE(m.Frames(), 40u * 44100u);
  EXPECT_GT(Peak(m.samples), kFullScale / 4) << "not near silence";
  EXPECT_LT(Peak(m.samples), kFullScale) << "not clipped";
}

TEST(Music, LastSampleLeadsIntoTheFirstWithoutAClick) {
  const Sound m = ReadOgg(DataPath(data::kMusicFile));
  ASSERT_EQ(m.channels, 2);
  ASSERT_GT(m.Frames(), 2u);
  const size_t n = m.Frames();
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE(ch == 0 ? "left" : "right");
    std::vector<int> steps;
    for (size_t i = 0; i + 1 < n; ++i)
      steps.push_back(std::abs(m.samples[(i + 1) * 2 + ch] - m.samples[i * 2 + ch]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int rare_step = steps[steps.size() * 999 / 1000];
    const int seam = std::abs(m.samples[ch] - m.samples[(n - 1) * 2 + ch]);
    EXPECT_LE(seam, rare_step) << "the wrap from the end to the start jumps further than "
                                  "all but the rarest steps inside the piece";
  }
}

}  // namespace
}  // namespace asset_test

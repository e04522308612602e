// The game's own sound files through the mixer at the loudest moment of play
// they make: a destroyed enemy starts eight voices of the explosion at once,
// over the music where it is loudest. The mixer clips the sum, so the files
// themselves must leave room for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_file.h"
#include "platform/platform.h"

namespace sixshot::audio {
namespace {

constexpr int kOutputRate = 48000;  // what the output asks the device for
constexpr int kVoicesPerExplosion = 8;

SoundData Load(const std::string& name, int flags) {
  DecodeResult result = ReadSoundFile(std::string(SIXSHOT_DATA_DIR) + "/" + name, flags);
  EXPECT_TRUE(result.ok()) << name << ": " << result.error;
  return std::move(result.sound);
}

// The source frame where any channel is farthest from zero.
int64_t LoudestFrame(const SoundData& sound) {
  const auto at = std::max_element(sound.samples.begin(), sound.samples.end(),
                                   [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  return (at - sound.samples.begin()) / sound.channels;
}

int64_t ToOutputFrames(int64_t source_frames, int source_rate) {
  return source_frames * kOutputRate / source_rate;
}

TEST(GameSoundsMix, EightExplosionsOverTheLoudestMusicNeverReachTheLimit) {
  const SoundData music = Load("sbg.ogg", kSoundLoops);
  const SoundData explosion = Load("se.wav", /*flags=*/0);
  ASSERT_GT(music.frames(), 0);
  ASSERT_GT(explosion.frames(), 0);
  const int64_t music_peak = ToOutputFrames(LoudestFrame(music), music.sample_rate);
  const int64_t explosion_peak = ToOutputFrames(LoudestFrame(explosion), explosion.sample_rate);
  ASSERT_GE(music_peak, explosion_peak) << "the music's loudest moment is at its very start";

  const struct {
    const char* what;
    int64_t start;  // output frame where the explosions start
  } cases[] = {
      {"the explosions start on the music's loudest moment", music_peak},
      {"the explosions' loudest moment lands on the music's", music_peak - explosion_peak},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer(kOutputRate);
    Voice music_voice;
    music_voice.sound = &music;
    mixer.Start(&music_voice);
    // Up to the explosions: the output there is not looked at.
    std::vector<int16_t> out(2 * static_cast<size_t>(c.start));
    mixer.Mix(out.data(), static_cast<int>(c.start));

    Voice explosions[kVoicesPerExplosion];
    for (Voice& v : explosions) {
      v.sound = &explosion;
      mixer.Start(&v);
    }
    const int64_t frames = ToOutputFrames(explosion.frames(), explosion.sample_rate) + 1;
    out.assign(2 * static_cast<size_t>(frames), 0);
    mixer.Mix(out.data(), static_cast<int>(frames));
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_GT(*low, -32768);
    EXPECT_LT(*high, 32767);
  }
}

}  // namespace
}  // namespace sixshot::audio

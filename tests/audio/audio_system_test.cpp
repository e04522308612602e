/*
 * Tests the platform audio system end to end through OpenAudioSystem, choosing SDL's driver by
 * environment variable before each open. With a driver that does not exist, loading, allocating
 * channels, starting sounds and closing must still hand out distinct handles and print nothing. A
 * missing file must give an empty Sound and exactly one warning line. With SDL's disk driver, the
 * raw samples it writes show that silence comes first and the started sound follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/audio/sdl_output.h"
#include "tests/audio/ogg_encode.h"
#include "tests/audio/temp_files.h"
#include "tests/audio/wav_bytes.h"

namespace sixshot {
namespace {

using namespace audio::testing;

// A square wave at 48 kHz, loud enough that no output format could hide it.
Bytes SquareWav(int frames) {
  Bytes data;
  // (i / 24) % 2 flips the sign every 24 frames, so one period is 48 frames: a 1 kHz square at 48
  // kHz; uint16_t(-12000) stores the two's-complement bits of -12000.
  for (int i = 0; i < frames; ++i) PutU16(data, (i / 24) % 2 == 0 ? 12000 : uint16_t(-12000));
  return Riff({Fmt(1, 1, 48000, 16), Chunk("data", data)});
}

// Chooses SDL's audio driver for the next OpenAudioSystem.
class AudioSystemTest : public ::testing::Test {
 protected:
  // Both variables are cleared after every test so one test's driver choice cannot carry over into
  // the next OpenAudioSystem.
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  // The overwrite flag 1 replaces any driver named earlier in the same test.
  static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
};

TEST_F(AudioSystemTest, WithoutADeviceItRunsSilentlyWithoutAMessage) {
  const std::string wav = WriteFile("effect.wav", SquareWav(480));
  const std::string ogg =
      WriteFile("music.ogg", EncodeOgg(Tone(4410, 2, 44100, 440, 8000), 2, 44100));
  // SDL cannot open this driver, so everything below runs without a device and must still behave
  // as if it had one.
  UseDriver("no-such-driver");
  ::testing::internal::CaptureStderr();
  {
    std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
    const Sound effect = audio->LoadSoundFile(wav, 0);
    const Sound music = audio->LoadSoundFile(ogg, 1);
    EXPECT_TRUE(effect);
    EXPECT_TRUE(music);
    EXPECT_NE(effect, music);
    const Channel channel = audio->AllocateChannel();
    EXPECT_TRUE(channel);
    EXPECT_EQ(audio->StartSound(music, channel), channel);
    // An empty Channel asks the system to pick one; each such start must get a fresh channel,
    // distinct from the other start and from the allocated one.
    const Channel a = audio->StartSound(effect, Channel{});
    const Channel b = audio->StartSound(effect, Channel{});
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_NE(a, channel);
    // The second Close must be harmless: it may neither crash nor write to stderr.
    audio->Close();
    audio->Close();
  }
  // The capture also spans the destructor at the end of the block, so teardown must be silent too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(AudioSystemTest, AMissingFileGivesNoSoundAndOneWarningLine) {
  UseDriver("no-such-driver");
  std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
  // This test never writes this path, so loading it fails with the operating system's "No such
  // file" reason.
  const std::string path = (TestFolder() / "se.wav").string();
  ::testing::internal::CaptureStderr();
  const Sound sound = audio->LoadSoundFile(path, 0);
  const std::string warning = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(sound);
  EXPECT_NE(warning.find(path), std::string::npos) << warning;
  EXPECT_NE(warning.find("No such file"), std::string::npos) << warning;
  // Exactly one newline means the warning is a single line.
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
  // Starting no sound starts nothing and the game goes on.
  EXPECT_TRUE(audio->StartSound(sound, Channel{}));
}

// SDL's disk driver writes what the device would play to a file: silence until
// a sound starts, then the sound.
TEST_F(AudioSystemTest, TheDeviceOutputCarriesTheSound) {
  const std::string wav = WriteFile("loop.wav", SquareWav(4800));
  const std::string capture = (TestFolder() / "output.raw").string();
  UseDriver("disk");
  // The disk driver writes the device's raw output to this path.
  setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  {
    std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
    const Sound sound = audio->LoadSoundFile(wav, kSoundLoops);
    ASSERT_TRUE(sound);
    // Waiting before the start lets the device write silence first, which the checks on samples[0]
    // and samples[1] rely on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio->StartSound(sound, audio->AllocateChannel());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio->Close();
  }
  std::ifstream in(capture, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  // The bytes are read back as native 16-bit samples; a trailing odd byte is dropped.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  ASSERT_GT(samples.size(), 4000u);
  EXPECT_EQ(samples[0], 0);
  EXPECT_EQ(samples[1], 0);
  int loud = 0;
  // The threshold of 10000 sits below the square's ±12000, so only samples of the sound count and
  // silence adds nothing.
  for (int16_t s : samples) loud += (s > 10000 || s < -10000);
  EXPECT_GT(loud, 4000);
}

}  // namespace
}  // namespace sixshot

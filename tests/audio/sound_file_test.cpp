/*
 * Checks that ReadSoundFile, given a path on disk and an int of flags, returns a DecodeResult that
 * is either ok() with a decoded sound or carries an error text. Fixture files are written with
 * WriteFile into the test's own folder, with WAV bytes built by Riff, Fmt and Chunk and Ogg bytes
 * by EncodeOgg. The three tests cover the loop flag, telling the format by content rather than by
 * file name, and refusals whose error names the cause.
 */
#include "platform/audio/sound_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/audio/ogg_encode.h"
#include "tests/audio/temp_files.h"
#include "tests/audio/wav_bytes.h"

namespace sixshot::audio {
namespace {

using namespace testing;

// Mono, 22050 Hz, 16-bit PCM with the three samples 1, 2 and 3; it is reused under other names and
// flags.
const Bytes kWav = Riff({Fmt(1, 1, 22050, 16), Chunk("data", Samples16({1, 2, 3}))});

// Bit 0 of the flags makes the sound loop; the other bits are ignored.
TEST(SoundFile, LoopsWhenBitZeroIsSet) {
  const std::string path = WriteFile("effect.wav", kWav);
  const struct {
    int flags;
    bool loops;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {-1, true}, {-2, false}};
  for (const auto& c : cases) {
    const DecodeResult result = ReadSoundFile(path, c.flags);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.sound.loops, c.loops) << c.flags;
  }
}

// The content decides the format, not the name.
TEST(SoundFile, TellsTheFormatByItsFirstBytes) {
  // Each file is given the other format's extension, so a reader that went by the name would fail
  // both reads.
  const std::string wav = WriteFile("effect.ogg", kWav);
  const std::string ogg =
      WriteFile("music.wav", EncodeOgg(Tone(3000, 2, 44100, 440, 8000), 2, 44100));
  const DecodeResult from_wav = ReadSoundFile(wav, 0);
  // Flags of 1 make the Ogg sound loop as well.
  const DecodeResult from_ogg = ReadSoundFile(ogg, 1);
  ASSERT_TRUE(from_wav.ok()) << from_wav.error;
  ASSERT_TRUE(from_ogg.ok()) << from_ogg.error;
  EXPECT_EQ(from_wav.sound.samples, (std::vector<int16_t>{1, 2, 3}));
  // 3000 matches the first argument to Tone, so frames() counts sample frames, not interleaved
  // samples of both channels.
  EXPECT_EQ(from_ogg.sound.frames(), 3000);
  EXPECT_TRUE(from_ogg.sound.loops);
}

TEST(SoundFile, RefusalsNameTheReason) {
  const std::string folder = TestFolder().string();
  // WriteFile below puts "huge.wav" into this same TestFolder, so this hand-built path names that
  // file.
  const std::string huge = folder + "/huge.wav";
  // A sparse file past the size limit: refused before a byte of it is read.
  WriteFile("huge.wav", kWav);
  // truncate extends the file with a hole to one byte past kMaxFileBytes, so little is actually
  // written to disk.
  ASSERT_EQ(truncate(huge.c_str(), kMaxFileBytes + 1), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {folder + "/missing.wav", "No such file"},
      {WriteFile("text.wav", {'h', 'e', 'l', 'l', 'o', '\n'}), "neither a WAV nor an Ogg"},
      {WriteFile("short.wav", {'R', 'I'}), "neither a WAV nor an Ogg"},
      {WriteFile("float.wav", Riff({Fmt(3, 1, 44100, 32), Chunk("data", Bytes(8))})),
       "format tag 3"},
      {WriteFile("broken.ogg", {'O', 'g', 'g', 'S', 0, 0, 0}), "Ogg"},
      {folder, "Is a directory"},
      {huge, "larger than 256 MiB"},
  };
  for (const auto& c : cases) {
    const DecodeResult result = ReadSoundFile(c.path, 0);
    // Each reason is a substring of the error; "No such file" and "Is a directory" are the usual
    // system texts for ENOENT and EISDIR.
    EXPECT_FALSE(result.ok()) << c.path;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.path << ": " << result.error;
  }
}

}  // namespace
}  // namespace sixshot::audio

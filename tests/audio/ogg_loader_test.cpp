/*
 * Tests the Ogg loader by encoding sine tones with EncodeOgg and decoding them with
 * DecodeOggBytes. Parameterised round trips check the channel count, the rate, the exact frame
 * count and a relative error under 0.1. Further tests check that stereo sides stay apart, that
 * only the first of two chained streams is kept, and that a truncated file keeps what was decoded.
 * Rejected inputs must carry their reason, and a missing file must report the operating system's
 * message.
 */
#include "platform/audio/ogg_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/audio/ogg_encode.h"
#include "tests/support/case_names.h"

namespace sixshot::audio {
namespace {

using testkit::PrintTo;

using testing::EncodeOgg;
using testing::Tone;

// Visits one channel by starting at its index and stepping by the channel count; with no samples
// it returns 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& samples, int channels, int channel) {
  double sum = 0;
  size_t count = 0;
  for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += channels, ++count) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

// The error of a lossy round trip, relative to the signal.
double RelativeError(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded) {
  double signal = 0, error = 0;
  // Only the length both vectors share is compared.
  for (size_t i = 0; i < original.size() && i < decoded.size(); ++i) {
    signal += static_cast<double>(original[i]) * original[i];
    const double d = static_cast<double>(decoded[i]) - original[i];
    error += d * d;
  }
  // The square root of error energy over signal energy: 0.1 means the error's RMS is a tenth of
  // the signal's.
  return std::sqrt(error / signal);
}

struct RoundTrip {
  std::string name;
  int channels;
  int rate;
  int frames;
};
class OggRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(OggRoundTripTest, DecodesBackTheWholeStream) {
  const RoundTrip& c = GetParam();
  const std::vector<int16_t> original = Tone(c.frames, c.channels, c.rate, 440, 12000);
  const DecodeResult result = DecodeOggBytes(EncodeOgg(original, c.channels, c.rate));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.sound.channels, c.channels);
  EXPECT_EQ(result.sound.sample_rate, c.rate);
  // The frame count must match exactly, so the decoder may neither pad to a block nor drop the
  // tail.
  EXPECT_EQ(result.sound.frames(), c.frames);
  EXPECT_LT(RelativeError(original, result.sound.samples), 0.1);
}

// The tests are named after each case's name field; 100 frames is far below the encoder's
// 1024-frame block.
INSTANTIATE_TEST_SUITE_P(Streams, OggRoundTripTest,
                         ::testing::Values(RoundTrip{"Mono22k", 1, 22050, 10000},
                                           RoundTrip{"Stereo44k", 2, 44100, 30000},
                                           RoundTrip{"Stereo48kOneBlock", 2, 48000, 100}),
                         [](const auto& info) { return info.param.name; });

TEST(OggLoader, StereoKeepsItsSides) {
  std::vector<int16_t> samples = Tone(8000, 2, 44100, 300, 10000);
  // Zeroing the odd indices silences the right side, so the decoded left side keeps the tone (RMS
  // about 7071 for amplitude 10000) and the right side holds only codec leakage.
  for (size_t i = 1; i < samples.size(); i += 2) samples[i] = 0;
  const DecodeResult result = DecodeOggBytes(EncodeOgg(samples, 2, 44100));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_GT(Rms(result.sound.samples, 2, 0), 5000);
  EXPECT_LT(Rms(result.sound.samples, 2, 1), 500);
}

// Also when the first link is so short that its audio fits in one page.
TEST(OggLoader, KeepsOnlyTheFirstLogicalBitstream) {
  // Serials 1 and 2 make the appended files a chain of two logical streams; only the first one's
  // 1000 frames may come back.
  std::vector<uint8_t> file = EncodeOgg(Tone(1000, 1, 22050, 200, 8000), 1, 22050, 1);
  const std::vector<uint8_t> second = EncodeOgg(Tone(5000, 1, 22050, 200, 8000), 1, 22050, 2);
  file.insert(file.end(), second.begin(), second.end());
  const DecodeResult result = DecodeOggBytes(file);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.sound.frames(), 1000);
}

TEST(OggLoader, AStreamThatEndsEarlyKeepsWhatWasDecoded) {
  const int frames = 5 * 44100;  // several pages, so that whole pages remain
  std::vector<uint8_t> file = EncodeOgg(Tone(frames, 2, 44100, 440, 8000), 2, 44100);
  // Keeps the first 60% of the bytes, so the expected frame count lies between a quarter and the
  // whole.
  file.resize(file.size() * 6 / 10);
  const DecodeResult result = DecodeOggBytes(file);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_GT(result.sound.frames(), frames / 4);
  EXPECT_LT(result.sound.frames(), frames);
}

TEST(OggLoader, Refusals) {
  const std::vector<uint8_t> three = EncodeOgg(Tone(2000, 3, 44100, 440, 8000), 3, 44100);
  std::vector<uint8_t> headers_only = EncodeOgg(Tone(2000, 1, 44100, 440, 8000), 1, 44100);
  // 200 bytes cut the stream off inside its headers.
  headers_only.resize(200);
  const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'o', 'g', 'g'};
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"three channels", three, "3 channels"},
      {"headers cut short", headers_only, ""},
      {"not Ogg", text, "not an Ogg Vorbis stream"},
      {"empty", {}, "not an Ogg Vorbis stream"},
  };
  for (const auto& c : cases) {
    const DecodeResult result = DecodeOggBytes(c.bytes);
    EXPECT_FALSE(result.ok()) << c.name;
    // find of an empty reason always returns 0, so the cut-headers case only checks that decoding
    // fails.
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
}

TEST(OggLoader, MissingFileNamesTheReason) {
  const DecodeResult result = DecodeOggFile("/nonexistent/music.ogg");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("No such file"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace sixshot::audio

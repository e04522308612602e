/*
 * Runs ReadWav over in-memory WAV buffers built with the wav_bytes helpers, some of them with
 * deliberately false sizes. Each WavCase expects either a load with the given channels, rate and
 * samples, or a refusal whose error contains a given word. Cases() supplies the table, and
 * INSTANTIATE_TEST_SUITE_P turns each entry into a test named after the case. A separate test
 * feeds every prefix of one valid file and requires each read either to fail or to keep only whole
 * frames.
 */
#include "platform/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/audio/wav_bytes.h"
#include "tests/support/case_names.h"

namespace sixshot::audio {
namespace {

using testkit::PrintTo;

using testing::Bytes;
using testing::Chunk;
using testing::Cut;
using testing::Fmt;
using testing::Riff;
using testing::Samples16;

struct WavCase {
  std::string name;
  Bytes file;
  std::string refusal;  // a word of the reason; empty when the file loads
  // channels, rate and samples are only compared when refusal is empty.
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;
};
// A refusal carries no expected sound, so the remaining fields stay zero or empty.
WavCase Refused(std::string name, Bytes file, std::string refusal) {
  return {std::move(name), std::move(file), std::move(refusal), 0, 0, {}};
}

const Bytes kMono16 = Fmt(1, 1, 22050, 16);
const Bytes kStereo16 = Fmt(1, 2, 44100, 16);

// 8-bit samples become (byte - 128) * 256, so 128→0, 255→32512, 0→-32768 and 129→256. In
// TruncatedDataKeepsWholeFrames, Cut removes the last byte: 7 of the 8 data bytes remain, and
// since a 16-bit stereo frame is 4 bytes, only the frame {1, 2} survives.
std::vector<WavCase> Cases() {
  // A stated data size of 0xffffffff, a RIFF size of 0 or one far too large, and a damaged chunk
  // after the data all still load what is actually present. HalfAFrame holds 2 bytes where one
  // stereo frame needs 4, so it has zero frames.
  return {
      {"Mono16",
       Riff({kMono16, Chunk("data", Samples16({0, 1000, -1000, 32767, -32768}))}),
       "",
       1,
       22050,
       {0, 1000, -1000, 32767, -32768}},
      {"Stereo16",
       Riff({kStereo16, Chunk("data", Samples16({1, -2, 3, -4}))}),
       "",
       2,
       44100,
       {1, -2, 3, -4}},
      // 8-bit samples are unsigned, 128 being silence.
      {"Mono8",
       Riff({Fmt(1, 1, 8000, 8), Chunk("data", {128, 255, 0, 129})}),
       "",
       1,
       8000,
       {0, 32512, -32768, 256}},
      {"Stereo8",
       Riff({Fmt(1, 2, 11025, 8), Chunk("data", {0, 255})}),
       "",
       2,
       11025,
       {-32768, 32512}},
      // Odd chunks carry a pad byte; the one after them must still be found.
      {"OddChunksPadded",
       Riff({Chunk("LIST", {1, 2, 3}), Fmt(1, 1, 8000, 8), Chunk("data", {128, 129, 130}),
             Chunk("junk", {9})}),
       "",
       1,
       8000,
       {0, 256, 512}},
      {"DataBeforeFmt", Riff({Chunk("data", Samples16({7, 8})), kMono16}), "", 1, 22050, {7, 8}},
      {"UnknownChunkSkipped",
       Riff({Chunk("cue ", Bytes(12, 0xee)), kMono16, Chunk("data", Samples16({5}))}),
       "",
       1,
       22050,
       {5}},
      // A data chunk that runs past the end keeps the whole frames that are there.
      {"TruncatedDataKeepsWholeFrames",
       Cut(Riff({kStereo16, Chunk("data", Samples16({1, 2, 3, 4}))}), 1),
       "",
       2,
       44100,
       {1, 2}},
      {"DataSizeOfFourGigabytes",
       Riff({kMono16, Chunk("data", Samples16({3, 4}), 0xffffffff)}),
       "",
       1,
       22050,
       {3, 4}},
      {"RiffSizeZero", Riff({kMono16, Chunk("data", Samples16({6}))}, 0), "", 1, 22050, {6}},
      {"RiffSizeTooLarge",
       Riff({kMono16, Chunk("data", Samples16({6}))}, 0xfffffff0),
       "",
       1,
       22050,
       {6}},
      {"DamagedChunkAfterData",
       Riff({kMono16, Chunk("data", Samples16({6})), Chunk("LIST", {1, 2}, 1000)}),
       "",
       1,
       22050,
       {6}},
      Refused("FmtRunsPastEnd",
              Riff({Chunk("data", Samples16({6})), Chunk("fmt ", Bytes(16), 4000)}),
              "fmt chunk runs past"),
      Refused("FmtTooShort", Riff({Chunk("fmt ", Bytes(8)), Chunk("data", Samples16({6}))}),
              "shorter than 16"),
      Refused("FloatTag3", Riff({Fmt(3, 1, 44100, 32), Chunk("data", Bytes(8))}), "format tag 3"),
      Refused("ExtensibleTag", Riff({Fmt(0xfffe, 2, 44100, 16), Chunk("data", Bytes(8))}),
              "format tag 65534"),
      Refused("TwentyFourBit", Riff({Fmt(1, 1, 44100, 24), Chunk("data", Bytes(6))}), "24 bits"),
      Refused("ZeroChannels", Riff({Fmt(1, 0, 44100, 16), Chunk("data", Bytes(4))}), "0 channels"),
      Refused("ThreeChannels", Riff({Fmt(1, 3, 44100, 16), Chunk("data", Bytes(6))}), "3 channels"),
      Refused("RateZero", Riff({Fmt(1, 1, 0, 16), Chunk("data", Bytes(4))}), "sample rate of 0"),
      Refused("NoFmt", Riff({Chunk("data", Samples16({1}))}), "no fmt"),
      Refused("NoData", Riff({kMono16}), "no data"),
      Refused("EmptyData", Riff({kMono16, Chunk("data", {})}), "no sample frames"),
      Refused("HalfAFrame", Riff({kStereo16, Chunk("data", Samples16({1}))}), "no sample frames"),
      Refused("NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
              "not a RIFF WAVE"),
      Refused("Empty", Bytes{}, "not a RIFF WAVE"),
  };
}

// The fixture adds nothing; it exists only so that GetParam() can hand each test its WavCase.
class WavReaderTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavReaderTest, LoadsOrRefuses) {
  const WavCase& c = GetParam();
  const DecodeResult result = ReadWav(c.file);
  if (!c.refusal.empty()) {
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(c.refusal), std::string::npos) << result.error;
    // A refused read must not return a partly decoded sound alongside its error.
    EXPECT_TRUE(result.sound.samples.empty());
    return;
  }
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.sound.channels, c.channels);
  EXPECT_EQ(result.sound.sample_rate, c.rate);
  EXPECT_EQ(result.sound.samples, c.samples);
  // ReadWav takes no flags, so a sound read this way never loops.
  EXPECT_FALSE(result.sound.loops);
}

// gtest accepts only letters, digits and underscores in parameter names, and each name must be
// unique, which is why the case names are written in CamelCase.
INSTANTIATE_TEST_SUITE_P(Files, WavReaderTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Every prefix of a valid file is either refused or loads whole frames of it.
TEST(WavReaderPrefixes, NeverReadPastTheBytes) {
  // A padded 3-byte LIST chunk comes before fmt, and the data holds 12 bytes, which is three
  // stereo frames.
  const Bytes file =
      Riff({Chunk("LIST", {1, 2, 3}), kStereo16, Chunk("data", Samples16({1, 2, 3, 4, 5, 6}))});
  // The sizes run from the empty buffer up to the whole file, including it.
  for (size_t size = 0; size <= file.size(); ++size) {
    // The copy holds exactly size bytes, so any read past the prefix would fall outside the
    // buffer.
    const Bytes prefix(file.begin(), file.begin() + static_cast<long>(size));
    const DecodeResult result = ReadWav(prefix);
    if (result.ok()) {
      // With 2 channels, a whole number of frames means an even sample count, and a prefix can
      // never hold more than the 6 samples of the full file.
      EXPECT_EQ(result.sound.samples.size() % 2, 0u) << size;
      EXPECT_LE(result.sound.samples.size(), 6u) << size;
    }
  }
}

}  // namespace
}  // namespace sixshot::audio

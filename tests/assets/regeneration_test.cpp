// Running the generator again gives the committed files: the same pixels, the same
// effect samples, and music that decodes to the same sound (the Vorbis encoder may
// round differently from one build of the library to another).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/assets.h"
#include "tests/assets/decoded_files.h"

namespace asset_test {
namespace {

namespace data = sixshot::data;

// Runs the asset generator once per suite into a fresh temporary folder; each test then decodes a
// generated file beside its committed copy and compares them.
class Regeneration : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps concurrent runs apart, and remove_all clears anything left by an
    // earlier run with the same id.
    folder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("sixshot-assets-" + std::to_string(::getpid())));
    std::filesystem::remove_all(*folder_);
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string command =
        std::string("\"") + SIXSHOT_ASSETGEN + "\" \"" + folder_->string() + "\"";
    exit_code_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
  }
  // Every test stops here with one message if the generator failed, instead of comparing files
  // that may not exist.
  void SetUp() override { ASSERT_EQ(exit_code_, 0) << "the generator failed"; }

  static std::string Fresh(const std::string& name) { return (*folder_ / name).string(); }

  static std::filesystem::path* folder_;
  static int exit_code_;
};
std::filesystem::path* Regeneration::folder_ = nullptr;
int Regeneration::exit_code_ = -1;

TEST_F(Regeneration, PicturesMatchPixelForPixel) {
  for (const char* name :
       {data::kBackdropFile, data::kSpritesFile, "icons/web/sixshot-maskable-512.png"}) {
    SCOPED_TRACE(name);
    const Picture committed = ReadPng(DataPath(name));
    const Picture fresh = ReadPng(Fresh(name));
    EXPECT_EQ(fresh.width, committed.width);
    EXPECT_EQ(fresh.height, committed.height);
    // These pictures are 8-bit RGB, so `rgb` holds their pixels; the icons are compared through
    // `rgba` below.
    EXPECT_TRUE(fresh.rgb == committed.rgb) << "run sixshot-assetgen data and commit the result";
  }
}

TEST_F(Regeneration, IconsMatchPixelForPixelWithTheirAlpha) {
  for (const char* name :
       {data::kIconFile, "icons/sixshot-32.png", "icons/sixshot-48.png", "icons/sixshot-64.png",
        "icons/sixshot-256.png", "icons/web/sixshot-192.png", "icons/web/sixshot-512.png"}) {
    SCOPED_TRACE(name);
    const Picture committed = ReadPng(DataPath(name));
    const Picture fresh = ReadPng(Fresh(name));
    EXPECT_EQ(fresh.width, committed.width);
    EXPECT_EQ(fresh.height, committed.height);
    // Two unreadable icons would both have empty `rgba` and compare equal, so the committed one
    // must have pixels.
    EXPECT_FALSE(committed.rgba.empty());
    EXPECT_TRUE(fresh.rgba == committed.rgba) << "run sixshot-assetgen data and commit the result";
  }
}

TEST_F(Regeneration, EffectsMatchSampleForSample) {
  for (const char* name :
       {data::kExplodeSoundFile, data::kShootSoundFile, data::kCollectSoundFile}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ReadWav(Fresh(name)).samples == ReadWav(DataPath(name)).samples);
  }
}

TEST_F(Regeneration, MusicDecodesToTheSameSound) {
  const Sound committed = ReadOgg(DataPath(data::kMusicFile));
  const Sound fresh = ReadOgg(Fresh(data::kMusicFile));
  ASSERT_EQ(fresh.channels, committed.channels);
  EXPECT_EQ(fresh.rate, committed.rate);
  // Stops before the loop, which indexes `fresh` by the committed length.
  ASSERT_EQ(fresh.samples.size(), committed.samples.size());
  double signal = 0, difference = 0;
  // Sums the committed sound's energy and the energy of the difference, sample by sample over both
  // channels.
  for (size_t i = 0; i < committed.samples.size(); ++i) {
    const double a = committed.samples[i], b = fresh.samples[i];
    signal += a * a;
    difference += (a - b) * (a - b);
  }
  // Identical with the same encoder; a different encoder build stays far below this.
  EXPECT_LT(std::sqrt(difference), 0.05 * std::sqrt(signal));
}

}  // namespace
}  // namespace asset_test

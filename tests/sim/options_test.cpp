#include "sim/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sixshot::sim {
namespace {

bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
  args.insert(args.begin(), "sixshot-sim");
  return ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(SimOptions, ReadsEveryOption) {
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--script", "s.txt", "--frames", "10", "--trace", "--lives", "1000000000",
                     "--level=1000000"},
                    o, error))
      << error;
  EXPECT_TRUE(o.has_script);
  EXPECT_EQ(o.script_path, "s.txt");
  EXPECT_EQ(o.max_frames, 10u);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.lives, 1000000000);
  EXPECT_EQ(o.level, 1000000);
}

TEST(SimOptions, DefaultsAreTheGamesOwn) {
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--script", "-"}, o, error)) << error;
  EXPECT_EQ(o.script_path, "-");
  EXPECT_EQ(o.max_frames, 0u);
  EXPECT_FALSE(o.trace);
  EXPECT_EQ(o.lives, 3);
  EXPECT_EQ(o.level, 1);
}

TEST(SimOptions, VerifyTakesARecordingAlone) {
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--verify", "best.rec"}, o, error)) << error;
  EXPECT_EQ(o.verify_path, "best.rec");
  EXPECT_FALSE(o.has_script);
  EXPECT_EQ(o.verify_max_frames, 0u);
  Options lifted;
  ASSERT_TRUE(Parse({"--max-frames", "20000000", "--verify", "best.rec"}, lifted, error)) << error;
  EXPECT_EQ(lifted.verify_max_frames, 20000000u);
}

TEST(SimOptions, RejectsBadArguments) {
  const std::vector<std::vector<const char*>> cases = {
      {},                                 // neither a script nor a frame limit
      {"--trace"},                        // still neither
      {"--frames", "0"},                  // below range
      {"--frames", "1000000001"},         // above range
      {"--frames", "-3"},                 // not plain digits
      {"--frames", "12x"},                //
      {"--frames"},                       // missing value
      {"--frames", "5", "--lives", "0"},  //
      {"--frames", "5", "--lives", "1000000001"},
      {"--frames", "5", "--level", "1000001"},  //
      {"--frames", "5", "--level", ""},         //
      {"--frames", "5", "--speed", "2"},        // unknown option
      {"--frames", "5", "extra"},               // stray argument
      {"--script"},                             // missing file name
      {"--frames", "5", "--trace=yes"},         // flags take no value
      {"--verify"},                             // missing file name
      {"--verify", "a.rec", "--trace"},         // a recording is verified as it was played
      {"--script", "a.rec", "--verify", "a.rec"},
      {"--verify", "a.rec", "--lives", "5"},
      {"--frames", "5", "--max-frames", "9"},  // the bound is verifying's
      {"--verify", "a.rec", "--max-frames", "0"},
  };
  for (const auto& args : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace sixshot::sim

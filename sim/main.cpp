// sixshot-sim: runs the game headless from a replay script and prints its
// state trace, or verifies a recording against its end lines. Exit status 0
// after a normal run or a verified recording, 1 for a recording that does not
// verify, 2 for bad arguments, script or end lines, 3 for a recording with
// nothing to verify.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "replay/script_file.h"
#include "replay/verify.h"
#include "sim/options.h"
#include "sim/replay.h"
#include "sim/system.h"

namespace {

constexpr int kBadInput = 2;

int Verify(const std::string& path) {
  using sixshot::replay::Verification;
  const Verification v = sixshot::replay::VerifyRecordingFile(path);
  switch (v.verdict) {
    case Verification::kVerified:
      std::printf("%s\n", v.message.c_str());
      return 0;
    case Verification::kDiffers:
      std::fprintf(stderr, "sixshot-sim: %s\n", v.message.c_str());
      return 1;
    case Verification::kNothingToVerify:
      std::fprintf(stderr, "sixshot-sim: %s\n", v.message.c_str());
      return 3;
    case Verification::kBad:
      break;
  }
  std::fprintf(stderr, "sixshot-sim: %s\n", v.message.c_str());
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sixshot::sim;
  UseBinaryStdio();
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "sixshot-sim: %s\n%s", error.c_str(), kUsage);
    return kBadInput;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  if (!options.verify_path.empty()) return Verify(options.verify_path);

  std::vector<sixshot::replay::Segment> script;
  if (options.has_script && !sixshot::replay::LoadScript(options.script_path, script, error)) {
    std::fprintf(stderr, "sixshot-sim: %s\n", error.c_str());
    return kBadInput;
  }

  const ReplayResult r = RunReplay(script, options, options.trace ? stdout : nullptr);
  std::fflush(stdout);
  const double rate = r.seconds > 0.0 ? static_cast<double>(r.frames) / r.seconds : 0.0;
  std::fprintf(stderr,
               "frames %" PRIu64 ", final score %" PRId32 ", lives %" PRId32 ", level %" PRId32
               ", shots %zu, enemies %zu, %.3f s, %.0f frames/s\n",
               r.frames, r.score, r.lives, r.level, r.shots, r.enemies, r.seconds, rate);
  return 0;
}

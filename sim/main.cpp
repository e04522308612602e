// sixshot-sim: runs the game headless from a replay script and prints its
// state trace, or verifies a recording against its end lines. Exit status 0
// after a normal run or a verified recording, 1 for a recording that does not
// verify, 2 for bad arguments, script or end lines, 3 for a recording with
// nothing to verify, 4 for one past the bound of frames.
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

  if (!options.verify_path.empty()) {
    sixshot::replay::VerifyLimits limits;
    if (options.verify_max_frames != 0) limits.max_frames = options.verify_max_frames;
    return sixshot::replay::ReportVerification(
        sixshot::replay::VerifyRecordingFile(options.verify_path, limits), "sixshot-sim");
  }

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

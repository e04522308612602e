// sixshot-sim: runs the game headless from a replay script and prints its
// state trace. Exit status 0 after a normal run, 2 for bad arguments or script.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sim/options.h"
#include "sim/replay.h"
#include "sim/script.h"
#include "sim/system.h"

namespace {

constexpr int kBadInput = 2;

bool ReadAll(const std::string& path, std::string& text, std::string& error) {
  std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  if (failed) error = std::strerror(errno);
  if (f != stdin) std::fclose(f);
  return !failed;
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

  std::vector<Segment> script;
  if (options.has_script) {
    std::string text;
    if (!ReadAll(options.script_path, text, error)) {
      std::fprintf(stderr, "sixshot-sim: %s: cannot read: %s\n", options.script_path.c_str(),
                   error.c_str());
      return kBadInput;
    }
    ScriptError fault;
    if (!ParseScript(text, script, fault)) {
      std::fprintf(stderr, "sixshot-sim: %s:%" PRIu64 ": %s\n", options.script_path.c_str(),
                   fault.line, fault.what.c_str());
      return kBadInput;
    }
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

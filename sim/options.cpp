/*
 * Turns the simulator's arguments into Options. A value comes either as `--name=value` or as the
 * next argument. Each value is checked as it is read, and the rules about which options go
 * together are checked only after the loop, so the order of arguments does not matter. Help stops
 * parsing at once and returns success.
 */
#include "sim/options.h"

#include <string_view>

#include "replay/end_lines.h"

namespace sixshot::sim {
namespace {

// Plain decimal digits within [low, high]; nothing else is a number here.
bool ParseNumber(std::string_view text, uint64_t low, uint64_t high, uint64_t& out) {
  // Empty text is rejected, so `--frames=` is reported as not a number.
  if (text.empty()) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // The check after each digit stops at the first digit that takes the value past `high`.
    // Leading zeros are accepted: `007` reads as 7.
    if (value > high) return false;
  }
  if (value < low) return false;
  out = value;
  return true;
}

}  // namespace

// The ranges printed here repeat the highs passed to `number` below, so change them together.
const char kUsage[] =
    "usage: sixshot-sim [--script FILE|-] [--frames N] [--trace] [--lives N] [--level L]\n"
    "       sixshot-sim --verify FILE|- [--max-frames N]\n"
    "  --script FILE  replay script (- for standard input); without it no key is held\n"
    "  --frames N     stop after frame N at the latest (1..1000000000)\n"
    "  --trace        print one state line per frame\n"
    "  --lives N      stress runs: games start with N lives (1..1000000000)\n"
    "  --level L      stress runs: games start at level L (1..1000000)\n"
    "  --verify FILE  replay a recording and check it reaches what its end line states:\n"
    "                 status 0 verified, 1 it does not, 3 no end line, 2 a bad file,\n"
    "                 4 it states more frames than the bound (10000000)\n"
    "  --max-frames N with --verify: the bound instead (1..999999999999999999)\n";

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool has_value = false;
    // Only long options are split at `=`. `--trace=1` is split, finds no branch that takes a
    // value, and is reported as unknown with its full text.
    if (const auto eq = arg.find('='); arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    // An inline value wins. Otherwise the next argument is consumed even if it starts with `--`:
    // `--script --trace` reads a file named `--trace`. Advancing `i` makes the loop skip it.
    auto take_value = [&]() -> bool {
      if (has_value) return true;
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    // The low bound is always 1, since Options uses 0 to mean a number was not given.
    auto number = [&](uint64_t high, uint64_t& out) -> bool {
      if (!take_value()) return false;
      if (!ParseNumber(value, 1, high, out)) {
        error = std::string(arg) + ": '" + std::string(value) + "' is not a number from 1 to " +
                std::to_string(high);
        return false;
      }
      return true;
    };

    uint64_t n = 0;
    if (arg == "--script") {
      if (!take_value()) return false;
      // `-` is accepted here and stands for standard input; only an empty name, as in `--script=`,
      // is refused.
      if (value.empty()) {
        error = "--script needs a file name";
        return false;
      }
      options.has_script = true;
      options.script_path = std::string(value);
    } else if (arg == "--verify") {
      if (!take_value()) return false;
      if (value.empty()) {
        error = "--verify needs a file name";
        return false;
      }
      options.verify_path = std::string(value);
    } else if (arg == "--max-frames") {
      if (!number(replay::kMaxStatedFrames, n)) return false;
      options.verify_max_frames = n;
    } else if (arg == "--frames") {
      if (!number(1000000000, n)) return false;
      options.max_frames = n;
    } else if (arg == "--lives") {
      if (!number(1000000000, n)) return false;
      // The highs used for lives and level are below 2147483647, so the cast keeps the value.
      options.lives = static_cast<int32_t>(n);
    } else if (arg == "--level") {
      if (!number(1000000, n)) return false;
      options.level = static_cast<int32_t>(n);
    } else if (arg == "--trace" && !has_value) {
      options.trace = true;
    } else if ((arg == "--help" || arg == "-h") && !has_value) {
      // Arguments after help are not looked at, even bad ones, and the combination rules are
      // skipped.
      options.help = true;
      return true;
    } else {
      // The message quotes the argument as given, including any `=value` part.
      error = "unknown argument '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  if (!options.verify_path.empty()) {
    // A recording is verified as the program played it: no other option applies.
    const Options plain;
    // Values are compared with a default Options, so `--lives 3` counts as not given and is
    // accepted with `--verify`.
    if (options.has_script || options.max_frames != 0 || options.trace ||
        options.lives != plain.lives || options.level != plain.level) {
      error = "--verify takes no other option";
      return false;
    }
    return true;
  }
  if (options.verify_max_frames != 0) {
    error = "--max-frames goes with --verify";
    return false;
  }
  // Without a script no key is ever held, and nothing but the frame bound would end the run.
  if (!options.has_script && options.max_frames == 0) {
    error = "give --script or --frames (without a script, --frames says when to stop)";
    return false;
  }
  return true;
}

}  // namespace sixshot::sim

#include "session/command_line.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "best_runs/table.h"
#include "platform/error_line.h"
#include "replay/escaped.h"
#include "replay/recording_check.h"

namespace sixshot::session {
namespace {

constexpr char kHelp[] =
    "Sixshot, a vertically scrolling shoot-'em-up. Arrows steer, Space fires,\n"
    "Enter starts a game, Escape quits. Every session is recorded into the\n"
    "player's data folder, which keeps the ten best and the last.\n"
    "usage: sixshot [--record FILE] [--replay FILE|N|last] [--trace FILE]\n"
    "       sixshot --scores | --verify FILE [--max-frames N] | --settings\n"
    "  --scores       print the table of best runs and exit\n"
    "  --settings     print where the settings are kept and every value in force\n"
    "  --verify FILE  replay a recording (or each of a file of runs) and check it\n"
    "                 reaches what its end line states:\n"
    "                 status 0 verified, 1 it does not, 3 no end line, 2 a bad file,\n"
    "                 4 it states more frames than the bound (10000000)\n"
    "  --max-frames N with --verify: the bound instead (1..999999999999999999)\n"
    "  --record FILE  also write the keys of every frame to FILE, a replay script\n"
    "  --replay FILE  play the recording FILE back (- for standard input); a file of\n"
    "                 runs (the web page's Download all) adds its runs to the table\n"
    "  --replay N     play back the Nth best run of the table from its best game;\n"
    "                 --replay last: the last session (a file named N: ./N)\n"
    "  --trace FILE   write one line of game state per frame to FILE\n"
    "  --help, -h     print this and exit\n"
    "  --version      print the version and exit\n"
    "Playing back: P pauses and goes on, S steps one frame while paused,\n"
    "1 2 4 8 set the speed, Escape stops.\n";

// The options, so that one left without its FILE is not taken for one.
bool IsOption(std::string_view text) {
  for (const std::string_view option :
       {"--scores", "--verify", "--record", "--replay", "--trace", "--help", "-h", "--version"}) {
    if (text == option) return true;
  }
  return false;
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

}  // namespace

Request ReadCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& text) {
  bool scores = false;
  bool settings = false;
  bool max_frames = false;  // --max-frames given, good or not
  bool others = false;      // an option besides --scores, --verify and --settings, good or not
  std::string error;        // the first fault
  // --help and --version answer wherever they stand, the first of them.
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--version") {
      text = "sixshot " SIXSHOT_VERSION "\n";
      return Request::kVersion;
    }
    if (name == "--help" || name == "-h") {
      text = kHelp;
      return Request::kHelp;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--scores" || name == "--settings") {
      (name == "--scores" ? scores : settings) = true;
      continue;
    }
    if (name == "--max-frames") {
      max_frames = true;
      if (!error.empty()) continue;
      if (i + 1 >= argc) {
        error = "--max-frames needs a value";
      } else if (!replay::ReadFrameBound(argv[++i], line.verify_max_frames)) {
        error = "--max-frames: " + replay::Quoted(argv[i]) + " is not a number from 1 to " +
                std::to_string(replay::kMaxStatedFrames);
      }
      continue;
    }
    std::string* target = nullptr;
    if (name == "--verify") target = &line.verify_path;
    if (name == "--record") target = &line.session.record_path;
    if (name == "--replay") target = &line.session.replay_path;
    if (name == "--trace") target = &line.session.trace_path;
    others = others || target != &line.verify_path;
    if (!error.empty()) continue;
    if (target == nullptr) {
      error = "unknown argument '" + std::string(name) + "'";
    } else if (!target->empty() || (name == "--replay" && !line.replay_run.empty())) {
      error = std::string(name) + " given twice";
    } else if (i + 1 >= argc || argv[i + 1][0] == '\0' || IsOption(argv[i + 1])) {
      error = std::string(name) + " needs a file name";
    } else if (name == "--replay" && best_runs::IsRunReference(argv[i + 1])) {
      line.replay_run = argv[++i];
    } else {
      const std::string file = argv[++i];
      // "-" plays back from standard input; anywhere else it is a file's name.
      const bool keep = target == &line.verify_path || (name == "--replay" && file == "-");
      *target = keep ? file : Absolute(file);
    }
  }
  const bool verify = !line.verify_path.empty();
  if ((scores || verify || settings) &&
      int(scores) + int(verify) + int(settings) + int(others) > 1) {
    error = std::string(scores   ? "--scores"
                        : verify ? "--verify"
                                 : "--settings") +
            " takes no other option";
  }
  if (max_frames && !verify && error.empty()) error = "--max-frames goes with --verify";
  if (error.empty()) {
    return verify     ? Request::kVerify
           : scores   ? Request::kScores
           : settings ? Request::kSettings
                      : Request::kPlay;
  }
  text = ErrorLine(error + " (sixshot --help lists the options)") + "\n";
  return Request::kBadArguments;
}

}  // namespace sixshot::session

/*
 * Turns the argument list into one Request and a filled CommandLine, or into kBadArguments with a
 * one-line message in `text`. A first pass answers --help or --version wherever they stand. A
 * second pass reads every option into `line`, keeping only the first fault while still noting
 * which modes were asked for. A final check lets at most one mode stand, with --board and
 * --auto-submit counting as one and --name allowed beside --submit.
 */
#include "session/command_line.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "best_runs/table.h"
#include "platform/error_line.h"
#include "replay/escaped.h"
#include "replay/recording_check.h"
#include "settings/board_address.h"

namespace sixshot::session {
namespace {

constexpr char kHelp[] =
    "Sixshot, a vertically scrolling shoot-'em-up. Arrows steer, Space fires,\n"
    "Enter starts a game, Escape quits. Every session is recorded into the\n"
    "player's data folder, which keeps the ten best and the last.\n"
    "usage: sixshot [--record FILE] [--replay FILE|N|last|world:N] [--trace FILE]\n"
    "       sixshot --scores | --verify FILE [--max-frames N] | --settings\n"
    "       sixshot --board URL|off [--auto-submit on|off] | --world\n"
    "       sixshot --submit N|last|FILE [--name NAME]\n"
    "  --scores       print the table of best runs and exit (with a world board set,\n"
    "                 each run's state on it too)\n"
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
    "  --replay world:N  fetch the world board's Nth best run and play it back\n"
    "  --trace FILE   write one line of game state per frame to FILE\n"
    "  --board URL    keep the world board's address (http:// or https://) in the\n"
    "                 settings; --board off: no board, and no use of the network\n"
    "  --auto-submit on|off  with a board: send each new best run by itself when the\n"
    "                 session ends (off unless turned on)\n"
    "  --submit N|last|FILE  send a kept run (or a recording) to the world board;\n"
    "                 when the board cannot take it now it waits in the outbox\n"
    "  --name NAME    with --submit: your name on the board (asked the first time;\n"
    "                 kept with a secret key in the data folder)\n"
    "  --world        print the world board's best runs\n"
    "  --help, -h     print this and exit\n"
    "  --version      print the version and exit\n"
    "Playing back: P pauses and goes on, S steps one frame while paused,\n"
    "1 2 4 8 set the speed, Escape stops.\n";

// The options, so that one left without its FILE is not taken for one.
bool IsOption(std::string_view text) {
  for (const std::string_view option :
       {"--scores", "--verify", "--record", "--replay", "--trace", "--help", "-h", "--version",
        "--settings", "--board", "--auto-submit", "--submit", "--name", "--world"}) {
    if (text == option) return true;
  }
  return false;
}

// When the path cannot be made absolute it is kept as given rather than refused.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// "world:3" -> 3; 0 for anything else.
int WorldRank(std::string_view text) {
  constexpr std::string_view kPrefix = "world:";
  // Without the prefix, with nothing after it, or with any non-digit, the rank is 0, which the
  // caller reads as no rank.
  if (text.substr(0, kPrefix.size()) != kPrefix) return 0;
  text.remove_prefix(kPrefix.size());
  int rank = 0;
  for (const char c : text) {
    // Checking before the multiply keeps the rank to six digits: at most 99999 becomes 999999, and
    // a seventh digit returns 0. "world:12" gives 12, and "world:0" gives 0.
    if (c < '0' || c > '9' || rank > 99999) return 0;
    rank = rank * 10 + (c - '0');
  }
  return rank;
}

// The options of the world board, each with its value: the one fault, or
// empty when it reads.
std::string ReadBoardOption(std::string_view name, const char* value, CommandLine& line) {
  const std::string option(name);
  if (name == "--board") {
    if (line.board_given) return option + " given twice";
    line.board_given = true;
    // "off" marks the option as given but leaves the address empty.
    if (std::string_view(value) == "off") return {};
    const std::string fault = settings::BoardAddressFault(value);
    if (!fault.empty()) return option + ": " + replay::Quoted(value) + " " + fault;
    line.board = settings::TidyBoardAddress(value);
    return {};
  }
  if (name == "--auto-submit") {
    if (!line.auto_submit.empty()) return option + " given twice";
    if (std::string_view(value) != "on" && std::string_view(value) != "off") {
      return option + ": " + replay::Quoted(value) + " is neither on nor off";
    }
    line.auto_submit = value;
    return {};
  }
  if (name == "--name") {
    if (!line.name.empty()) return option + " given twice";
    line.name = value;
    return {};
  }
  // --submit
  if (!line.submit_run.empty() || !line.submit_path.empty()) return option + " given twice";
  if (best_runs::IsRunReference(value)) {
    line.submit_run = value;
  } else {
    line.submit_path = Absolute(value);
  }
  return {};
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
      // SIXSHOT_VERSION is a string literal, joined to the text at compile time.
      text = "sixshot " SIXSHOT_VERSION "\n";
      return Request::kVersion;
    }
    if (name == "--help" || name == "-h") {
      text = kHelp;
      return Request::kHelp;
    }
  }
  bool world = false;
  bool board = false;   // --board or --auto-submit given
  bool submit = false;  // --submit given
  bool name_given = false;
  std::string board_first;  // the first of --board and --auto-submit
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--scores" || name == "--settings" || name == "--world") {
      (name == "--scores" ? scores : name == "--settings" ? settings : world) = true;
      continue;
    }
    if (name == "--board" || name == "--auto-submit" || name == "--submit" || name == "--name") {
      if (name == "--submit") submit = true;
      if (name == "--name") name_given = true;
      if (name == "--board" || name == "--auto-submit") {
        // board_first chooses the message if --board or --auto-submit meets another mode.
        if (!board) board_first = name;
        board = true;
      }
      // After the first fault, options are still scanned so that the mode check below sees them,
      // but their values are not read.
      if (!error.empty()) continue;
      if (i + 1 >= argc || argv[i + 1][0] == '\0' || IsOption(argv[i + 1])) {
        // Each option's message names the value it lacks. A value that is absent, empty or the
        // name of another option counts as lacking.
        error = std::string(name) + (name == "--board"         ? " needs an address, or off"
                                     : name == "--auto-submit" ? " needs on or off"
                                     : name == "--name"        ? " needs a name"
                                                        : " needs a rank, last or a file name");
        if (i + 1 < argc && argv[i + 1][0] == '\0') ++i;  // an empty value is its value still
        continue;
      }
      // ReadBoardOption returns empty on success, so assigning its result keeps error empty until
      // a fault is found.
      error = ReadBoardOption(name, argv[++i], line);
      continue;
    }
    if (name == "--max-frames") {
      max_frames = true;
      if (!error.empty()) continue;
      // Unlike the file options, the next argument is taken as the value even when it is empty or
      // looks like an option; ReadFrameBound decides whether it reads.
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
    // others is set before the fault check, so an unknown argument or a repeated --record still
    // counts against --scores, --verify and the other modes.
    others = others || target != &line.verify_path;
    if (!error.empty()) continue;
    // A run reference or a world rank leaves replay_path empty, so a second --replay is caught
    // through these instead.
    const bool replaying = !line.replay_run.empty() || line.world_rank != 0;
    if (target == nullptr) {
      error = "unknown argument '" + std::string(name) + "'";
    } else if (!target->empty() || (name == "--replay" && replaying)) {
      error = std::string(name) + " given twice";
    } else if (i + 1 >= argc || argv[i + 1][0] == '\0' || IsOption(argv[i + 1])) {
      error = std::string(name) + " needs a file name";
    } else if (name == "--replay" && best_runs::IsRunReference(argv[i + 1])) {
      line.replay_run = argv[++i];
    } else if (name == "--replay" && std::string_view(argv[i + 1]).starts_with("world:")) {
      line.world_rank = WorldRank(argv[++i]);
      // world:0, or anything after the prefix that is not a number, lands here.
      if (line.world_rank == 0) {
        error =
            "--replay: " + replay::Quoted(argv[i]) + " names no world rank (world:1 is the best)";
      }
    } else {
      const std::string file = argv[++i];
      // "-" plays back from standard input; anywhere else it is a file's name.
      const bool keep = target == &line.verify_path || (name == "--replay" && file == "-");
      *target = keep ? file : Absolute(file);
    }
  }
  const bool verify = !line.verify_path.empty();
  // Each mode counts once however often it appears, and --name and --max-frames do not count at
  // all. So "--submit 3 --name A" is one mode, while "--scores --trace t" is two.
  const int modes = int(scores) + int(verify) + int(settings) + int(world) + int(board) +
                    int(submit) + int(others);
  if ((scores || verify || settings || world || board || submit) && modes > 1) {
    // This message replaces any earlier fault. It names the first mode in this order, not the
    // first on the command line, except that --board and --auto-submit are named by whichever came
    // first.
    error = scores     ? "--scores takes no other option"
            : verify   ? "--verify takes no other option"
            : settings ? "--settings takes no other option"
            : world    ? "--world takes no other option"
            : submit   ? "--submit takes no other option but --name"
                       : board_first + " takes no other option but " +
                           (board_first == "--board" ? "--auto-submit" : "--board");
  }
  // These two are reported only when nothing else was wrong.
  if (max_frames && !verify && error.empty()) error = "--max-frames goes with --verify";
  if (name_given && !submit && error.empty()) error = "--name goes with --submit";
  if (error.empty()) {
    // With no fault at most one mode flag is set, so this order only matters in falling through to
    // kPlay when none is set.
    return verify     ? Request::kVerify
           : scores   ? Request::kScores
           : settings ? Request::kSettings
           : world    ? Request::kWorld
           : submit   ? Request::kSubmit
           : board    ? Request::kBoard
                      : Request::kPlay;
  }
  // Only one fault is reported, either the first found or the mode conflict, on a single line
  // ending in a line break.
  text = ErrorLine(error + " (sixshot --help lists the options)") + "\n";
  return Request::kBadArguments;
}

}  // namespace sixshot::session

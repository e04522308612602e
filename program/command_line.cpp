/*
 * Turns the arguments into a Request. --version and --help answer at once wherever they appear,
 * and --scores, --verify FILE and a --replay naming a kept run are taken here. Every other
 * argument goes, in its order, to session::ParseSessionArgs. Which options may be combined is
 * checked only after the whole loop.
 */
#include "program/command_line.h"

#include <string_view>
#include <vector>

#include "best_runs/table.h"
#include "session/session_args.h"

namespace sixshot::program {
namespace {

constexpr char kHelp[] =
    "Sixshot, a vertically scrolling shoot-'em-up. Arrows steer, Space fires,\n"
    "Enter starts a game, Escape quits. Every session is recorded into the\n"
    "player's data folder, which keeps the ten best and the last.\n"
    "usage: sixshot [--record FILE] [--replay FILE|N|last] [--trace FILE]\n"
    "       sixshot --scores | --verify FILE\n"
    "  --scores       print the table of best runs and exit\n"
    "  --verify FILE  replay a recording and check it reaches what its end line states:\n"
    "                 status 0 verified, 1 it does not, 3 no end line, 2 a bad file\n"
    "  --record FILE  also write the keys of every frame to FILE, a replay script\n"
    "  --replay FILE  play the recording FILE back (- for standard input)\n"
    "  --replay N     play back the Nth best run of the table from its best game;\n"
    "                 --replay last: the last session (a file named N: ./N)\n"
    "  --trace FILE   write one line of game state per frame to FILE\n"
    "  --help         print this and exit\n"
    "  --version      print the version and exit\n"
    "Playing back: P pauses and goes on, S steps one frame while paused,\n"
    "1 2 4 8 set the speed, Escape stops.\n";

}  // namespace

Request ReadCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& text) {
  // rest is built like an argv for ParseSessionArgs, so its first entry is the program's name, or
  // "sixshot" when argc is 0.
  std::vector<const char*> rest = {argc > 0 ? argv[0] : "sixshot"};
  bool scores = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") {
      text = "sixshot " SIXSHOT_VERSION "\n";
      return Request::kVersion;
    }
    if (argument == "--help") {
      text = kHelp;
      return Request::kHelp;
    }
    if (argument == "--scores") {
      scores = true;
    } else if (argument == "--verify" && i + 1 < argc && argv[i + 1][0] != '\0' &&
               line.verify_path.empty()) {
      line.verify_path = argv[++i];
    } else if (argument == "--replay" && i + 1 < argc && best_runs::IsRunReference(argv[i + 1]) &&
               line.replay_run.empty()) {
      line.replay_run = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  std::string error;
  const bool verify = !line.verify_path.empty();
  // For example, `--scores --replay 1` gives "--scores takes no other option". `--scores --verify
  // x` names --scores too, because scores is tested first.
  if ((scores || verify) && (rest.size() > 1 || !line.replay_run.empty() || (scores && verify))) {
    error = std::string(scores ? "--scores" : "--verify") + " takes no other option";
  } else if (verify) {
    return Request::kVerify;
  } else if (session::ParseSessionArgs(static_cast<int>(rest.size()), rest.data(), line.session,
                                       error)) {
    // A run reference together with a file given to --replay makes both set, which is refused.
    // --scores alone passes through ParseSessionArgs with only the program's name.
    if (line.replay_run.empty() || line.session.replay_path.empty()) {
      return scores ? Request::kScores : Request::kPlay;
    }
    error = "--replay given twice";
  }
  text = "sixshot: " + error + " (sixshot --help lists the options)\n";
  return Request::kBadArguments;
}

}  // namespace sixshot::program

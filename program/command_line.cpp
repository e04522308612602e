#include "program/command_line.h"

#include <string_view>

#include "replay/session_args.h"

namespace sixshot::program {

Request ReadCommandLine(int argc, const char* const* argv, replay::SessionOptions& session,
                        std::string& text) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") {
      text = "sixshot " SIXSHOT_VERSION "\n";
      return Request::kVersion;
    }
    if (argument == "--help") {
      text = std::string(
                 "Sixshot, a vertically scrolling shoot-'em-up. Arrows steer, Space fires,\n"
                 "Enter starts a game, Escape quits.\n") +
             replay::kSessionUsage + "  --help         print this and exit\n" +
             "  --version      print the version and exit\n";
      return Request::kHelp;
    }
  }
  std::string error;
  if (!replay::ParseSessionArgs(argc, argv, session, error)) {
    text = "sixshot: " + error + " (sixshot --help lists the options)\n";
    return Request::kBadArguments;
  }
  return Request::kPlay;
}

}  // namespace sixshot::program

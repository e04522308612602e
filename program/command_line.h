// What the program's arguments ask for: the game (possibly recorded, played
// back or traced), or just a line of help or the version, without a window.
#pragma once

#include <string>

#include "replay/session.h"

namespace sixshot::program {

enum class Request { kPlay, kHelp, kVersion, kBadArguments };

// Fills `session` for kPlay. For kHelp and kVersion, `text` is what to print
// on standard output; for kBadArguments, the one line for standard error.
Request ReadCommandLine(int argc, const char* const* argv, replay::SessionOptions& session,
                        std::string& text);

}  // namespace sixshot::program

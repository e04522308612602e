// The program's command line: `sixshot [--record FILE] [--replay FILE]
// [--trace FILE]`. Without arguments the game runs as it always did.
#pragma once

#include <string>

#include "session/session.h"

namespace sixshot::session {

// Fills `options` from the arguments. Each FILE is made absolute against the
// current folder here, so it still names the same file after the program has
// changed folder. Returns false with a one-line `error` (without the program's
// name) for an unknown or repeated option or a missing or empty FILE.
bool ParseSessionArgs(int argc, const char* const* argv, SessionOptions& options,
                      std::string& error);

}  // namespace sixshot::session

// The program's own folder as the working directory, so data/ is found from
// anywhere. One form per system.
#pragma once

namespace sixshot::program {

// Makes the folder holding the running program the working directory; a
// folder that cannot be entered is fatal (one line, status 255). argv0 is the
// fallback when the system cannot name the running program.
void EnterProgramFolder(const char* argv0);

}  // namespace sixshot::program

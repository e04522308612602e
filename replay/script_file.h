// Reading a replay script from a file or standard input, with the size limit
// applied while reading, so a huge file is refused without being held whole.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "replay/script.h"

namespace sixshot::replay {

// Reads and parses the script at `path` ("-" reads standard input). On a fault
// returns false with `message` set to one line without its line end:
// "PATH:LINE: WHAT" for a bad script, "PATH: cannot read: REASON" otherwise.
bool LoadScript(const std::string& path, std::vector<Segment>& segments, std::string& message);

// Reads the text of the script at `path` ("-": standard input) as LoadScript
// does, up to just past the size a script may have. On a fault returns false
// with `message` "PATH: cannot read: REASON".
bool ReadScriptFile(const std::string& path, std::string& text, std::string& message);
// Reads an open file from where it stands to its end, as ReadScriptFile does:
// up to just past the size a script may have. On a fault returns false with
// the system's reason in `error`.
bool ReadScriptText(std::FILE* file, std::string& text, std::string& error);

}  // namespace sixshot::replay

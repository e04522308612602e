// Reading a replay script from a file or standard input, with the size limit
// applied while reading, so a huge file is refused without being held whole.
#pragma once

#include <string>
#include <vector>

#include "replay/script.h"

namespace sixshot::replay {

// Reads and parses the script at `path` ("-" reads standard input). On a fault
// returns false with `message` set to one line without its line end:
// "PATH:LINE: WHAT" for a bad script, "PATH: cannot read: REASON" otherwise.
bool LoadScript(const std::string& path, std::vector<Segment>& segments, std::string& message);

}  // namespace sixshot::replay

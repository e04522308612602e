// What the folder of best runs does with its files, one rule for all: it
// lists names, reads, renames and removes only regular files of its own (never
// through a symbolic link, never a FIFO or a device, never waiting), and never
// renames one over another.
#pragma once

#include <string>
#include <vector>

namespace sixshot::best_runs {

// The names in a folder, sorted, or none when it cannot be listed.
std::vector<std::string> NamesIn(const std::string& folder);

// Reads the text of the regular file at `path` as a script is read (up to
// just past the size a script may have). False with one line in `message`,
// "PATH: WHY", when it is not a regular file or cannot be read.
bool ReadOwnText(const std::string& path, std::string& text, std::string& message);

// Renames the regular file `from` to `to` when nothing of that name is there.
// False with one line in `notes` otherwise.
bool MoveOwnFile(const std::string& from, const std::string& to, std::vector<std::string>& notes);

// Whether anything at all (a link too, even a dangling one) has this name.
bool NameTaken(const std::string& path);

}  // namespace sixshot::best_runs

/*
 * Makes the folder of the running executable the working directory. The executable is found
 * through /proc/self/exe, or through argv0 when that cannot be read.
 */
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/desktop/fatal.h"
#include "program/program_folder.h"

namespace sixshot::program {

void EnterProgramFolder(const char* argv0) {
  char path[PATH_MAX] = {};
  // readlink does not end the name with a null, so its returned length is used.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string program = length > 0 ? std::string(path, size_t(length)) : std::string(argv0);
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return;  // started from its own folder
  // A program directly under "/" keeps "/" as its folder rather than an empty name.
  const std::string folder = slash == 0 ? "/" : program.substr(0, slash);
  if (chdir(folder.c_str()) != 0) {
    sixshot::desktop::Fatal("cannot enter the program's folder " + folder);
  }
}

}  // namespace sixshot::program

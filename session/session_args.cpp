/*
 * Turns the command line into SessionOptions: each of --record, --replay and --trace takes the
 * next argument as its file. Parsing stops at the first unknown, repeated or valueless option and
 * sets a message; options filled before that point stay filled.
 */
#include "session/session_args.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace sixshot::session {
namespace {

// When the path cannot be made absolute, it is kept as given rather than turned into a parse
// error.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

}  // namespace

bool ParseSessionArgs(int argc, const char* const* argv, SessionOptions& options,
                      std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    std::string* target = nullptr;
    if (name == "--record") target = &options.record_path;
    if (name == "--replay") target = &options.replay_path;
    if (name == "--trace") target = &options.trace_path;
    if (target == nullptr) {
      error = "unknown argument '" + std::string(name) + "'";
      return false;
    }
    if (!target->empty()) {
      error = std::string(name) + " given twice";
      return false;
    }
    // An empty next argument counts as missing, so an empty path is never stored, and the repeat
    // check above can rely on a filled target never being empty.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      error = std::string(name) + " needs a file name";
      return false;
    }
    const std::string file = argv[++i];
    // "-" plays back from standard input; anywhere else it is a file's name.
    *target = target == &options.replay_path && file == "-" ? file : Absolute(file);
  }
  return true;
}

}  // namespace sixshot::session

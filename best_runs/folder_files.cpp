/*
 * Wraps the filesystem calls the folder of best runs makes: listing names, reading a file's text
 * through the replay library's own-file opener, renaming without replacing, and testing whether a
 * name is taken. Each fault comes back as false plus one line of text rather than an exception,
 * since every std::filesystem call here takes an error_code.
 */
#include "best_runs/folder_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "replay/own_file.h"
#include "replay/script_file.h"

namespace sixshot::best_runs {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A failure to open the folder leaves the list empty; a failure while stepping ends it with the
  // names gathered so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadOwnText(const std::string& path, std::string& text, std::string& message) {
  const replay::OwnFile file = replay::OpenOwnFile(path, replay::OwnFile::kRead);
  if (file.fault != replay::OwnFile::kOpened) {
    // A file that is not regular keeps its reason as it stands, without the "cannot read" prefix.
    message = path + ": " + (file.fault == replay::OwnFile::kNotRegular ? "" : "cannot read: ") +
              file.why;
    return false;
  }
  std::string why;
  const bool ok = replay::ReadScriptText(file.file, text, why);
  std::fclose(file.file);
  if (!ok) message = path + ": cannot read: " + why;
  return ok;
}

bool MoveOwnFile(const std::string& from, const std::string& to, std::vector<std::string>& notes) {
  std::string why;
  if (!replay::IsOwnFile(from)) {
    why = "not a regular file";
  } else if (NameTaken(to)) {
    why = "that name is taken";
  } else {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) why = error.message();
  }
  if (!why.empty()) notes.push_back(from + ": cannot rename to " + to + ": " + why);
  return why.empty();
}

bool NameTaken(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts; any error other than
  // not-found counts as taken too.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace sixshot::best_runs

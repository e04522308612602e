#include "settings/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace sixshot::settings {
namespace {

namespace fs = std::filesystem;

// A name beside the file that no other copy of the program writing its
// settings at the same moment picks.
std::string TemporaryPath(const std::string& path) {
  std::random_device random;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
  return path + suffix;
}

}  // namespace

SettingsText ReadSettingsFile(const std::string& path, const NameRules& names) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    SettingsText defaults;
    if (errno != ENOENT) {
      defaults.warnings.push_back(path + ": cannot read: " + std::strerror(errno) +
                                  " (every setting is at its default)");
    }
    return defaults;
  }
  // One byte past the most a file may hold tells a file that is too long.
  std::string text(kMostBytes + 1, '\0');
  const size_t got = std::fread(text.data(), 1, text.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    SettingsText defaults;
    defaults.warnings.push_back(path + ": cannot read (every setting is at its default)");
    return defaults;
  }
  text.resize(got);
  return ReadSettingsText(text, path, names);
}

bool WriteSettingsFile(const std::string& path, const std::string& text, std::string& error) {
  std::error_code made;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, made);
  if (made) {
    error = folder.string() + ": cannot make the folder: " + made.message();
    return false;
  }
  const std::string temporary = TemporaryPath(path);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": cannot write: " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
  const int write_errno = errno;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::remove(temporary.c_str());
    error = path + ": cannot write: " + std::strerror(write_errno);
    return false;
  }
  // Replaces the old file on every system (C's rename does not on Windows).
  std::error_code renamed;
  fs::rename(temporary, path, renamed);
  if (renamed) {
    std::remove(temporary.c_str());
    error = path + ": cannot write: " + renamed.message();
    return false;
  }
  return true;
}

}  // namespace sixshot::settings

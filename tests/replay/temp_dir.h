// A fresh folder for a test's files, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sixshot::replay {

class TempDir {
 public:
  TempDir() {
    // The counter and the process id give each folder a distinct name within a run and across runs
    // at the same time.
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("sixshot-replay-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    // Clears anything left under that name by an earlier run.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace sixshot::replay

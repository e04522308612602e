/*
 * Each call makes a new, empty folder under GoogleTest's temporary folder.
 */
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace sixshot::testing {

std::filesystem::path FreshTestFolder(const std::string& prefix) {
  // Counts the calls in this process; with the process id, this gives prefix_<pid>_0,
  // prefix_<pid>_1 and so on.
  static int made = 0;
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      (prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(made++));
  // Clears anything left under the same name, for example by an earlier process with the same id.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace sixshot::testing

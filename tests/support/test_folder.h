// A folder of one test's own, for the files a test gives the real program and
// the files the program writes.
#pragma once

#include <filesystem>
#include <string>

namespace sixshot::testing {

// Makes an empty folder under GoogleTest's temporary folder, named after
// `prefix`, this process and a count of the folders it has made, so that no
// two tests (nor two runs of the same test at once) share one.
std::filesystem::path FreshTestFolder(const std::string& prefix);

}  // namespace sixshot::testing

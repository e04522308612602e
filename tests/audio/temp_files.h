// Fixture files written by a test into its own temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sixshot::audio::testing {

// Gives each test the folder TempDir/sixshot_audio/Suite.Test. create_directories does nothing
// when the folder already exists, so every call within one test returns the same folder. It must
// run inside a test, because current_test_info() is null outside one.
inline std::filesystem::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "sixshot_audio" /
                                 (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = TestFolder() / name;
  // Any file of that name is replaced. The temporary stream is closed at the end of the statement,
  // so every byte is on disk before the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace sixshot::audio::testing

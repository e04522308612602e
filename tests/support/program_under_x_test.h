// The fixture of a test that runs the real program under a private X server:
// the server (its screen 1280x720), a connection to it for keys and pictures,
// the program's process and a fresh folder of the test's own, which is kept
// when the test fails so its files can be read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/child_process.h"
#include "tests/support/test_folder.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {

class ProgramUnderXTest : public ::testing::Test {
 protected:
  explicit ProgramUnderXTest(std::string folder_prefix)
      : folder_prefix_(std::move(folder_prefix)) {}

  void SetUp() override {
    if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
    std::string error;
    ASSERT_TRUE(server_.Start(1280, 720, error)) << error;
    ASSERT_TRUE(x_.Open(server_.display_name()));
    folder_ = FreshTestFolder(folder_prefix_);
  }

  void TearDown() override {
    game_.Kill();
    if (!folder_.empty() && !HasFailure()) std::filesystem::remove_all(folder_);
  }

  std::filesystem::path File(const std::string& name) const { return folder_ / name; }

  XvfbServer server_;
  XConnection x_;
  ChildProcess game_;
  std::filesystem::path folder_;

 private:
  std::string folder_prefix_;
};

}  // namespace sixshot::testing

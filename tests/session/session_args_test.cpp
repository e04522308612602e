/*
 * Tests that the command-line parser turns --record, --replay and --trace into absolute paths in
 * the system's own form, and that it refuses bad arguments with a set message. Each case parses
 * into fresh options and a fresh error string, so nothing carries over between cases.
 */
#include "session/session_args.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sixshot::session {
using namespace sixshot::replay;
namespace {

bool Parse(std::vector<const char*> args, SessionOptions& options, std::string& error) {
  // Put in as argv[0], which the parser must skip; otherwise every case would fail as an unknown
  // argument 'sixshot'.
  args.insert(args.begin(), "sixshot");
  return ParseSessionArgs(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(SessionArgs, ReadsEachOptionAsAnAbsolutePath) {
  // In the system's own form: on Windows a drive and backslashes.
  const auto at = [](const char* path) { return std::filesystem::absolute(path).string(); };
  struct Paths {
    std::string record_path, replay_path, trace_path;
  };
  struct Case {
    std::vector<const char*> args;
    Paths expected;
  };
  // A lone "-" stays "-" only for --replay; after --trace it is made absolute like any other name,
  // and the order of options does not matter.
  const Case cases[] = {
      {{}, {}},
      {{"--record", "game.script"}, {at("game.script"), "", ""}},
      {{"--replay", "/tmp/a.script", "--trace", "t/live.trace"},
       {"", at("/tmp/a.script"), at("t/live.trace")}},
      {{"--replay", "-"}, {"", "-", ""}},
      {{"--trace", "-"}, {"", "", at("-")}},
      {{"--trace", "x", "--record", "y", "--replay", "z"}, {at("y"), at("z"), at("x")}},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    std::string error;
    ASSERT_TRUE(Parse(c.args, options, error)) << error;
    EXPECT_EQ(options.record_path, c.expected.record_path);
    EXPECT_EQ(options.replay_path, c.expected.replay_path);
    EXPECT_EQ(options.trace_path, c.expected.trace_path);
  }
}

TEST(SessionArgs, RefusesBadArguments) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // An empty name counts as missing, and a repeated option is refused rather than replacing the
  // first.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown argument '--fullscreen'"},
      {{"game.script"}, "unknown argument 'game.script'"},
      {{"--record"}, "--record needs a file name"},
      {{"--trace", ""}, "--trace needs a file name"},
      {{"--replay", "a", "--replay", "b"}, "--replay given twice"},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace sixshot::session

#include "session/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sixshot::session {
namespace {

Request Read(std::vector<const char*> args, CommandLine& line, std::string& text) {
  args.insert(args.begin(), "sixshot");
  return ReadCommandLine(static_cast<int>(args.size()), args.data(), line, text);
}

TEST(CommandLine, ReadsEachFileAsAnAbsolutePath) {
  // In the system's own form: on Windows a drive and backslashes.
  const auto at = [](const char* path) { return std::filesystem::absolute(path).string(); };
  struct Paths {
    std::string record_path, replay_path, trace_path;
  };
  struct Case {
    std::vector<const char*> args;
    Paths expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{"--record", "game.script"}, {at("game.script"), "", ""}},
      {{"--replay", "/tmp/a.script", "--trace", "t/live.trace"},
       {"", at("/tmp/a.script"), at("t/live.trace")}},
      {{"--replay", "-"}, {"", "-", ""}},
      {{"--trace", "-"}, {"", "", at("-")}},
      {{"--trace", "x", "--record", "y", "--replay", "z"}, {at("y"), at("z"), at("x")}},
      {{"--replay", "./1"}, {"", at("./1"), ""}},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string text;
    ASSERT_EQ(Read(c.args, line, text), Request::kPlay) << text;
    EXPECT_EQ(line.session.record_path, c.expected.record_path);
    EXPECT_EQ(line.session.replay_path, c.expected.replay_path);
    EXPECT_EQ(line.session.trace_path, c.expected.trace_path);
    EXPECT_EQ(line.replay_run, "");
  }
}

TEST(CommandLine, ReadsTheTableTheVerifyingAndAKeptRun) {
  struct Case {
    std::vector<const char*> args;
    Request request;
    std::string replay_run, verify_path;
  };
  const Case cases[] = {
      {{"--scores"}, Request::kScores, "", ""},
      {{"--settings"}, Request::kSettings, "", ""},
      {{"--verify", "a.rec"}, Request::kVerify, "", "a.rec"},
      {{"--replay", "1"}, Request::kPlay, "1", ""},
      {{"--replay", "last"}, Request::kPlay, "last", ""},
      // Any number names a rank, those the table lacks too (told at start).
      {{"--replay", "0"}, Request::kPlay, "0", ""},
      {{"--replay", "100"}, Request::kPlay, "100", ""},
      {{"--bad", "--help"}, Request::kHelp, "", ""},
      {{"-h"}, Request::kHelp, "", ""},
      {{"--scores", "-h"}, Request::kHelp, "", ""},
      {{"--record", "--version"}, Request::kVersion, "", ""},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string text;
    EXPECT_EQ(Read(c.args, line, text), c.request) << c.args[0];
    EXPECT_EQ(line.replay_run, c.replay_run);
    EXPECT_EQ(line.verify_path, c.verify_path);
  }
}

TEST(CommandLine, ReadsTheBoundOfAVerifying) {
  const struct {
    std::vector<const char*> args;
    uint64_t bound;
  } cases[] = {
      {{"--verify", "a.rec"}, 10000000},
      {{"--verify", "a.rec", "--max-frames", "20000000"}, 20000000},
      {{"--max-frames", "1", "--verify", "a.rec"}, 1},
      {{"--verify", "a.rec", "--max-frames", "999999999999999999"}, 999999999999999999u},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string text;
    ASSERT_EQ(Read(c.args, line, text), Request::kVerify) << text;
    EXPECT_EQ(line.verify_path, "a.rec");
    EXPECT_EQ(line.verify_max_frames, c.bound);
  }
}

TEST(CommandLine, RefusesBadArgumentsWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--fullscreen"}, "unknown argument '--fullscreen'"},
      {{"game.script"}, "unknown argument 'game.script'"},
      {{"--record"}, "--record needs a file name"},
      {{"--trace", ""}, "--trace needs a file name"},
      {{"--verify"}, "--verify needs a file name"},
      {{"--verify", "--scores"}, "--verify needs a file name"},
      {{"--record", "--replay", "a.rec"}, "--record needs a file name"},
      {{"--replay", "a", "--replay", "b"}, "--replay given twice"},
      {{"--replay", "1", "--replay", "b"}, "--replay given twice"},
      {{"--replay", "b", "--replay", "last"}, "--replay given twice"},
      {{"--scores", "--record", "x"}, "--scores takes no other option"},
      {{"--verify", "a.rec", "--scores"}, "--scores takes no other option"},
      {{"--trace", "t", "--verify", "a.rec"}, "--verify takes no other option"},
      {{"--verify", "a.rec", "--fullscreen"}, "--verify takes no other option"},
      {{"--max-frames", "5"}, "--max-frames goes with --verify"},
      {{"--scores", "--max-frames", "5"}, "--max-frames goes with --verify"},
      {{"--verify", "a.rec", "--max-frames"}, "--max-frames needs a value"},
      {{"--verify", "a.rec", "--max-frames", "0"},
       "--max-frames: '0' is not a number from 1 to 999999999999999999"},
      {{"--verify", "a.rec", "--max-frames", "1000000000000000000"},
       "--max-frames: '1000000000000000000' is not a number from 1 to 999999999999999999"},
      {{"--verify", "a.rec", "--max-frames", "5\x1b[2K"},
       "--max-frames: '5\\x1b[2K' is not a number from 1 to 999999999999999999"},
      {{"--settings", "--replay", "1"}, "--settings takes no other option"},
      {{"--settings", "--scores"}, "--scores takes no other option"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string text;
    EXPECT_EQ(Read(c.args, line, text), Request::kBadArguments) << c.error;
    EXPECT_EQ(text, "sixshot: " + c.error + " (sixshot --help lists the options)\n");
  }
}

}  // namespace
}  // namespace sixshot::session

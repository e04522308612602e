/*
 * Checks ReadCommandLine, which reads the argument list into a CommandLine and returns the Request
 * that says what the program should do. File options come back as absolute paths, while run names
 * such as 1, last or world:12 stay as given. Some options exclude all others or go only with one
 * partner. Every refusal is a single line ending in a pointer to --help.
 */
#include "session/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sixshot::session {
namespace {

// Prepends the program name as the first argument, as a real argument list has it; args is a copy,
// so the caller's vector is unchanged.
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
  // A dash after --replay is kept as it is, but after --trace it is made absolute like any file
  // name; ./1 is a path, while a bare 1 is a rank.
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
    // A wrong request makes the path checks meaningless, and text shows why it was refused.
    ASSERT_EQ(Read(c.args, line, text), Request::kPlay) << text;
    EXPECT_EQ(line.session.record_path, c.expected.record_path);
    EXPECT_EQ(line.session.replay_path, c.expected.replay_path);
    EXPECT_EQ(line.session.trace_path, c.expected.trace_path);
    // None of these cases names a kept run.
    EXPECT_EQ(line.replay_run, "");
  }
}

TEST(CommandLine, ReadsTheTableTheVerifyingAndAKeptRun) {
  struct Case {
    std::vector<const char*> args;
    Request request;
    std::string replay_run, verify_path;
  };
  // A help or version option wins over options before or after it, even a bad one or --record left
  // without its file name.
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
    // Without --max-frames the bound is 10000000. The option may come before --verify, and the
    // largest value accepted is 999999999999999999, one below the first value refused further
    // down.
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

TEST(CommandLine, ReadsTheWorldBoardsOptions) {
  const auto at = [](const char* path) { return std::filesystem::absolute(path).string(); };
  struct Case {
    std::vector<const char*> args;
    Request request;
    CommandLine want;
  };
  // Builds an expected CommandLine from defaults plus one case's changes.
  const auto With = [](const std::function<void(CommandLine&)>& change) {
    CommandLine line;
    change(line);
    return line;
  };
  const Case cases[] = {
      {{"--world"}, Request::kWorld, {}},
      {{"--board", "https://board.example.org/"}, Request::kBoard, With([](CommandLine& l) {
         l.board_given = true;
         // The trailing slash is dropped from the board address.
         l.board = "https://board.example.org";
       })},
      {{"--board", "off", "--auto-submit", "on"}, Request::kBoard, With([](CommandLine& l) {
         // Off marks the board option as given but leaves the address empty.
         l.board_given = true;
         l.auto_submit = "on";
       })},
      {{"--auto-submit", "off"}, Request::kBoard, With([](CommandLine& l) {
         l.auto_submit = "off";
       })},
      {{"--submit", "1"}, Request::kSubmit, With([](CommandLine& l) { l.submit_run = "1"; })},
      {{"--name", "Zo\xc3\xab K", "--submit", "last"}, Request::kSubmit, With([](CommandLine& l) {
         l.submit_run = "last";
         // The name is kept byte for byte, UTF-8 included.
         l.name = "Zo\xc3\xab K";
       })},
      {{"--submit", "runs/best.rec"}, Request::kSubmit, With([&](CommandLine& l) {
         // A file name for --submit becomes an absolute submit_path, leaving submit_run empty.
         l.submit_path = at("runs/best.rec");
       })},
      {{"--replay", "world:12", "--trace", "t"}, Request::kPlay, With([&](CommandLine& l) {
         // A world rank is kept as a number and leaves replay_path empty.
         l.world_rank = 12;
         l.session.trace_path = at("t");
       })},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string text;
    ASSERT_EQ(Read(c.args, line, text), c.request) << c.args[0] << ": " << text;
    // Each field is compared on its own, so a failure names the one that differs.
    EXPECT_EQ(line.board_given, c.want.board_given) << c.args[0];
    EXPECT_EQ(line.board, c.want.board) << c.args[0];
    EXPECT_EQ(line.auto_submit, c.want.auto_submit) << c.args[0];
    EXPECT_EQ(line.submit_run, c.want.submit_run) << c.args[0];
    EXPECT_EQ(line.submit_path, c.want.submit_path) << c.args[0];
    EXPECT_EQ(line.name, c.want.name) << c.args[0];
    EXPECT_EQ(line.world_rank, c.want.world_rank) << c.args[0];
    EXPECT_EQ(line.session.trace_path, c.want.session.trace_path) << c.args[0];
    // No case here sets replay_path; world:12 goes to world_rank instead.
    EXPECT_EQ(line.session.replay_path, "") << c.args[0];
  }
}

TEST(CommandLine, RefusesBadArgumentsWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // --record and --verify refuse a following word that starts with two dashes as their file name,
  // and --trace refuses an empty one. --board takes only http or https addresses without a user
  // name or password. world: needs a rank of 1 or more. The escape byte in a --max-frames value
  // comes back written as \x1b, so the message stays printable and on one line.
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
      {{"--board", "ftp://example.org"},
       "--board: 'ftp://example.org' is not an http:// or https:// address"},
      {{"--board", "http://me:pw@example.org"},
       "--board: 'http://me:pw@example.org' holds a user name or password (before '@')"},
      {{"--board"}, "--board needs an address, or off"},
      {{"--board", "--world"}, "--world takes no other option"},
      {{"--board", "http://a.org", "--board", "off"}, "--board given twice"},
      {{"--auto-submit", "yes"}, "--auto-submit: 'yes' is neither on nor off"},
      {{"--auto-submit", "on", "--world"}, "--world takes no other option"},
      {{"--board", "http://a.org", "--replay", "1"},
       "--board takes no other option but --auto-submit"},
      {{"--auto-submit", "on", "--submit", "1"}, "--submit takes no other option but --name"},
      {{"--submit"}, "--submit needs a rank, last or a file name"},
      {{"--submit", "1", "--submit", "2"}, "--submit given twice"},
      {{"--submit", "1", "--trace", "t"}, "--submit takes no other option but --name"},
      {{"--name", "Ann"}, "--name goes with --submit"},
      {{"--submit", "1", "--name", ""}, "--name needs a name"},
      {{"--world", "--scores"}, "--scores takes no other option"},
      {{"--world", "x"}, "--world takes no other option"},
      {{"--replay", "world:0"}, "--replay: 'world:0' names no world rank (world:1 is the best)"},
      {{"--replay", "world:x"}, "--replay: 'world:x' names no world rank (world:1 is the best)"},
      {{"--replay", "world:"}, "--replay: 'world:' names no world rank (world:1 is the best)"},
      {{"--replay", "world:1", "--replay", "1"}, "--replay given twice"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string text;
    EXPECT_EQ(Read(c.args, line, text), Request::kBadArguments) << c.error;
    // Every refusal is the program name, the message and the help hint, ended by a single line
    // end.
    EXPECT_EQ(text, "sixshot: " + c.error + " (sixshot --help lists the options)\n");
  }
}

}  // namespace
}  // namespace sixshot::session

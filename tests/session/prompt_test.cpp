// The display prompt in a session: Escape there ends the program at once (no
// frame runs, the recording holds none), and nothing else pressed while the
// prompt waits counts for a frame after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/main_routine.h"
#include "session/session.h"
#include "tests/replay/temp_dir.h"
#include "tests/support/recording_platform.h"

namespace sixshot::session {
namespace {

using replay::ReadFile;
using replay::TempDir;
using testkit::RecordingPlatform;

TEST(SessionPrompt, EscapeThereEndsTheProgramAtOnce) {
  const struct {
    const char* name;
    std::vector<int> pressed;  // while the prompt waits
  } cases[] = {
      {"Escape alone", {keys::kEscape}},
      {"Escape with the answer", {keys::kN, keys::kEscape}},
      {"Escape after other keys", {keys::kEnter, keys::kSpace, keys::kEscape}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    SessionOptions options;
    options.record_path = dir / "game.rec";
    RecordingPlatform p;
    p.on_call = [&](const testkit::Call& call) {
      if (call.op != "OpenDisplay") return;
      for (const int key : c.pressed) p.Press(key);
    };
    Session session(p);
    std::string message;
    ASSERT_TRUE(session.Open(options, message)) << message;
    ASSERT_TRUE(session.Step());  // the prompt shown
    EXPECT_FALSE(session.Step()) << "the answer's poll saw Escape";
    EXPECT_TRUE(p.ended());
    EXPECT_FALSE(session.Step()) << "nothing runs after the end";
    p.on_call = nullptr;
    EXPECT_EQ(session.frames(), 0u);
    EXPECT_EQ(p.presents(), 1) << "only the prompt was shown";
    EXPECT_EQ(p.Count("LoadSoundFile"), 0) << "the assets were never loaded";
    const std::string recording = ReadFile(options.record_path);
    for (size_t at = 0; at < recording.size(); at = recording.find('\n', at) + 1) {
      EXPECT_EQ(recording[at], '#') << "a line of keys:\n" << recording;
      if (recording.find('\n', at) == std::string::npos) break;
    }
  }
}

TEST(SessionPrompt, KeysPressedWhileItWaitsCountForNoFrame) {
  TempDir dir;
  SessionOptions options;
  options.record_path = dir / "game.rec";
  RecordingPlatform p;
  p.on_call = [&](const testkit::Call& call) {
    if (call.op != "OpenDisplay") return;
    // Enter would start a game on the first frame, were it remembered.
    p.Press(keys::kEnter);
    p.Press(keys::kSpace);
    p.Press(keys::kN);
  };
  Session session(p);
  std::string message;
  ASSERT_TRUE(session.Open(options, message)) << message;
  while (session.frames() < 30) ASSERT_TRUE(session.Step());
  EXPECT_EQ(session.game().Playing, 0) << "a press made at the prompt started a game";
  p.Press(keys::kEscape);
  while (session.Step()) {
  }
  p.on_call = nullptr;
  const std::string recording = ReadFile(options.record_path);
  // The first line is the recording's comment.
  EXPECT_EQ(recording.substr(recording.find('\n') + 1).rfind("30 -\n1 - / X\n#", 0), 0u)
      << "no key on any frame but Escape's:\n"
      << recording;
}

}  // namespace
}  // namespace sixshot::session

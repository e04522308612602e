// The player's side of a session on the recording platform and a program
// platform of the test's own: pause, the options screen from the title, fire
// held by default and the full-screen setting act outside the game, so a
// recording holds only the frames that ran and replays to the live trace.
#include "session/player_side.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/assets.h"
#include "session/session.h"
#include "tests/replay/temp_dir.h"
#include "tests/session/fake_program.h"
#include "tests/session/simulated_trace.h"
#include "tests/support/recording_platform.h"

namespace sixshot::session {
namespace {

using replay::ReadFile;
using replay::TempDir;
using testkit::RecordingPlatform;

// A recording's lines after its first (a comment).
std::string Lines(const std::string& recording) {
  return recording.substr(recording.find('\n') + 1);
}

// A session with the player's side, recorded and traced, the prompt answered
// with N unless the settings answer it.
class Rig {
 public:
  explicit Rig(const settings::Settings& chosen = {}) {
    p.on_call = [this](const testkit::Call& call) {
      if (call.op == "OpenDisplay") p.Press(keys::kN);
    };
    PlayerSideOptions side;
    side.settings.settings = chosen;
    side.where = "test.conf";
    side.keep = [this](const std::string& text, std::string&) {
      kept = text;
      return true;
    };
    session.SetPlayerSide(program, std::move(side));
    options.record_path = dir / "game.rec";
    options.trace_path = dir / "game.trace";
    std::string message;
    EXPECT_TRUE(session.Open(options, message)) << message;
  }
  ~Rig() { p.on_call = nullptr; }

  void RunTo(uint64_t frames) {
    while (session.frames() < frames) ASSERT_TRUE(session.Step());
  }
  // Steps that run no frame.
  void StepsStill(int steps) {
    const uint64_t frames = session.frames();
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(session.Step());
    EXPECT_EQ(session.frames(), frames) << "a frame ran";
  }
  void Quit() {
    p.Press(keys::kEscape);
    while (session.Step()) {
    }
  }

  TempDir dir;
  RecordingPlatform p;
  FakeProgram program;
  Session session{p};
  SessionOptions options;
  std::string kept;
};

TEST(PlayerSide, AGamePausedTwiceReplaysToTheLiveTrace) {
  Rig rig;
  rig.RunTo(10);
  rig.p.Press(keys::kEnter);
  rig.p.Hold(keys::kRight);
  rig.p.Hold(keys::kSpace);
  rig.RunTo(100);
  ASSERT_EQ(rig.session.game().Playing, 1);

  rig.p.Press(program_keys::kPause);
  rig.StepsStill(40);
  EXPECT_TRUE(rig.program.Shows("PAUSED"));
  EXPECT_TRUE(rig.program.music_held);
  rig.p.Press(keys::kEnter);  // nothing pressed while paused counts later
  rig.p.Press(program_keys::kPause);
  rig.RunTo(200);
  EXPECT_FALSE(rig.program.Shows("PAUSED"));
  EXPECT_FALSE(rig.program.music_held);

  // Leaving the window pauses too (on by default).
  rig.p.Release(keys::kRight);
  rig.program.focus_lost = true;
  rig.StepsStill(25);
  EXPECT_TRUE(rig.program.Shows("PAUSED"));
  rig.p.Press(program_keys::kPause);
  rig.RunTo(300);
  rig.Quit();

  EXPECT_EQ(rig.session.frames(), 301u);
  const std::string recording = ReadFile(rig.options.record_path);
  EXPECT_EQ(recording.find('E', recording.find("\n100 ")), std::string::npos)
      << "Enter pressed while paused reached the game:\n"
      << recording;
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

TEST(PlayerSide, EscapeWhilePausedQuitsOnTheNextFrame) {
  Rig rig;
  rig.RunTo(1);
  rig.p.Press(keys::kEnter);
  rig.RunTo(50);
  rig.p.Press(program_keys::kPause);
  rig.StepsStill(5);
  rig.Quit();
  EXPECT_TRUE(rig.p.ended());
  EXPECT_EQ(rig.session.frames(), 51u);
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

TEST(PlayerSide, TheOptionsFromTheTitleRunNoFrameAndKeepEachChange) {
  Rig rig;
  rig.RunTo(20);
  rig.p.Press(program_keys::kOptions);
  rig.StepsStill(3);
  EXPECT_TRUE(rig.program.Shows("OPTIONS"));
  EXPECT_TRUE(rig.program.Shows("Kept in test.conf"));

  // The first item is the music's volume: left turns it down, heard at once.
  rig.p.Press(keys::kLeft);
  rig.StepsStill(1);
  ASSERT_FALSE(rig.program.levels.empty());
  EXPECT_LT(rig.program.levels.back().first, 1.0f);
  EXPECT_EQ(rig.program.levels.back().second, 1.0f);
  EXPECT_NE(rig.kept.find("music-volume = 9\n"), std::string::npos) << rig.kept;

  // Escape leaves the screen, and does not quit.
  rig.p.Press(keys::kEscape);
  rig.StepsStill(1);
  EXPECT_FALSE(rig.program.Shows("OPTIONS"));
  rig.RunTo(40);
  EXPECT_FALSE(rig.p.ended());
  EXPECT_EQ(rig.session.game().Playing, 0) << "a key of the options screen reached the game";
  rig.Quit();
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

TEST(PlayerSide, FireHeldByDefaultIsRecordedAsTheGameReadIt) {
  settings::Settings chosen;
  chosen.fire_by_default = true;
  Rig rig(chosen);
  rig.RunTo(1);
  rig.p.Press(keys::kEnter);
  rig.RunTo(60);  // fire held by no one: the ship fires
  rig.p.Hold(keys::kSpace);
  rig.RunTo(90);  // the real fire key held: it does not
  rig.p.Release(keys::kSpace);
  rig.RunTo(120);
  rig.Quit();
  const std::string recording = ReadFile(rig.options.record_path);
  // Fire held on every frame of the game but those the real key was held on;
  // the title's frames are the keys' own.
  EXPECT_EQ(Lines(recording).rfind("1 -\n1 - / E\n58 F\n30 -\n30 F\n1 F / X\n#", 0), 0u)
      << recording;
  EXPECT_EQ(SimulatedTrace(rig.options.record_path), ReadFile(rig.options.trace_path));
}

TEST(PlayerSide, TheFullScreenSettingAnswersThePromptUnasked) {
  const struct {
    settings::FullScreen setting;
    int full_screen;  // OpenDisplay's argument
  } cases[] = {{settings::FullScreen::kAlways, 1}, {settings::FullScreen::kNever, 0}};
  for (const auto& c : cases) {
    settings::Settings chosen;
    chosen.full_screen = c.setting;
    Rig rig(chosen);
    rig.RunTo(1);
    const std::vector<testkit::Call> opened = rig.p.CallsOf("OpenDisplay");
    ASSERT_FALSE(opened.empty());
    ASSERT_EQ(opened.back().ints.size(), 3u);
    EXPECT_EQ(opened.back().ints[2], c.full_screen);
    EXPECT_EQ(rig.p.presents(), 1) << "the prompt was shown";
    rig.Quit();
  }
}

TEST(PlayerSide, ThePadsAnswersShowBesideThePromptWhileAPadIsConnected) {
  Rig rig;
  rig.p.on_call = nullptr;  // the prompt waits
  rig.program.pad = true;
  ASSERT_TRUE(rig.session.Step());  // shown
  ASSERT_TRUE(rig.session.Step());  // polled once
  EXPECT_TRUE(rig.program.Shows("or on the pad: south button Y, east button N"));
  rig.program.pad = false;
  ASSERT_TRUE(rig.session.Step());
  EXPECT_TRUE(rig.program.overlay.empty()) << "unplugged, the answers go";
  rig.program.pad = true;
  ASSERT_TRUE(rig.session.Step());
  rig.p.Press(keys::kN);
  rig.RunTo(1);
  EXPECT_FALSE(rig.program.Shows("or on the pad: south button Y, east button N"));
}

// Drawn on top, after the game's picture: none of it is in the trace.
TEST(PlayerSide, TheHitAreaAndTheKeysHeldAreDrawnOnTopInAGameAndTheBackdropDimmed) {
  const struct {
    const char* name;
    bool hit_area;
    bool keys;
    int backdrop;
    size_t boxes;  // over a game's picture
  } cases[] = {
      {"nothing", false, false, 100, 0},
      {"the hit area", true, false, 100, 2},
      {"the keys held", false, true, 100, 6},
      {"both, the backdrop at 40%", true, true, 40, 8},
  };
  std::string trace;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings::Settings chosen;
    chosen.show_hit_area = c.hit_area;
    chosen.show_keys = c.keys;
    chosen.backdrop = c.backdrop;
    Rig rig(chosen);
    rig.RunTo(1);
    rig.p.Press(keys::kEnter);
    rig.p.Hold(keys::kLeft);
    rig.RunTo(30);
    size_t boxes = 0;
    for (const OverlayItem& item : rig.program.overlay) {
      boxes += item.kind == OverlayItem::Kind::kBox ? 1 : 0;
    }
    EXPECT_EQ(boxes, c.boxes);
    // The backdrop's scrolling picture is drawn at its share of the colour
    // the game set, which is set again after it.
    const std::vector<testkit::Call> calls = rig.p.calls();
    const Image backdrop = rig.session.game().Backdrop;
    int drawn = 0;
    for (size_t i = 1; i + 1 < calls.size(); ++i) {
      if (calls[i].op != "DrawImageFrame" || calls[i].ints[0] != backdrop.handle ||
          calls[i].ints[1] != backdrop::kBackground) {
        continue;
      }
      ++drawn;
      const bool dimmed = calls[i - 1].op == "SetDrawColour" && calls[i + 1].op == "SetDrawColour";
      ASSERT_EQ(dimmed, c.backdrop < 100);
      if (dimmed) {
        EXPECT_EQ(calls[i - 1].ints[0], 255 * c.backdrop / 100);
        EXPECT_EQ(calls[i + 1].ints[0], 255);
      }
    }
    EXPECT_GT(drawn, 0);
    rig.Quit();
    const std::string this_trace = ReadFile(rig.options.trace_path);
    if (trace.empty()) trace = this_trace;
    EXPECT_EQ(this_trace, trace) << "what is drawn on top reached the game";
  }
}

// Settings brought from elsewhere (a file imported in the page) are in force
// at once, kept whole with the lines they came with, and given back as text.
TEST(PlayerSide, SettingsReplacedAreInForceAndKept) {
  Rig rig;
  rig.RunTo(5);
  settings::SettingsText brought;
  brought.settings.music_volume = 4;
  brought.settings.keys[size_t(settings::Control::kFire)] = "Z";
  brought.lines = {"# brought along", "future-setting = 3"};
  rig.session.player_side()->ReplaceSettings(brought);

  EXPECT_EQ(rig.program.controls.keys[size_t(settings::Control::kFire)], "Z");
  ASSERT_FALSE(rig.program.levels.empty());
  EXPECT_LT(rig.program.levels.back().first, 1.0f);
  EXPECT_EQ(rig.program.levels.back().second, 1.0f);
  for (const std::string line :
       {"# brought along", "future-setting = 3", "music-volume = 4", "key.fire = Z"}) {
    EXPECT_NE(rig.kept.find(line + "\n"), std::string::npos) << line << " not in\n" << rig.kept;
  }
  EXPECT_EQ(rig.session.player_side()->SettingsText(), rig.kept);
  rig.Quit();
}

}  // namespace
}  // namespace sixshot::session

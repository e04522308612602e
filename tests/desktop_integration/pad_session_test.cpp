// A player with a pad and no keyboard, in process under a private Xvfb: the
// real desktop platform and the program's session with the player's side,
// driven by SDL's virtual pad alone. The south button answers the prompt,
// Start starts a game, the stick steers and the south button fires, and the
// recording replays in the simulator to the live game's trace; the west
// button opens the table of best runs over the title, the south button
// watches the best in the window to the trace the simulator gives its
// recording, and the east button goes back, with no frame of the game played
// run meanwhile.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/sdl_output.h"
#include "platform/desktop/desktop_platform.h"
#include "session/player_side.h"
#include "session/session.h"
#include "tests/support/child_process.h"
#include "tests/support/test_folder.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/x_session.h"

// Under LeakSanitizer: blocks the desktop bus library keeps until the process
// ends are its own.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace sixshot::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using session::Session;

constexpr char kKeptName[] = "20250114-153012.rec";

// The desktop's platform as the program has it, but EndProgram only noted:
// the process goes on to check what the session left.
class KeptOpen final : public Platform, public ProgramPlatform {
 public:
  explicit KeptOpen(desktop::DesktopPlatform& real) : d_(real) {}
  bool ended = false;

  void OpenDisplay(int width, int height, bool full_screen) override {
    d_.OpenDisplay(width, height, full_screen);
  }
  void PresentFrame() override { d_.PresentFrame(); }
  void DrawImageFrame(Image image, float x, float y, int frame) override {
    d_.DrawImageFrame(image, x, y, frame);
  }
  void DrawTextAt(std::string_view text, float x, float y) override { d_.DrawTextAt(text, x, y); }
  void SetDrawColour(int red, int green, int blue) override { d_.SetDrawColour(red, green, blue); }
  void SetDrawScale(float x, float y) override { d_.SetDrawScale(x, y); }
  void SetMaskColour(int red, int green, int blue) override { d_.SetMaskColour(red, green, blue); }
  Image LoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                       int cell_count, int options) override {
    return d_.LoadFrameImage(path, cell_width, cell_height, first_cell, cell_count, options);
  }
  void HidePointer() override { d_.HidePointer(); }
  int KeyHitCount(int key) override { return d_.KeyHitCount(key); }
  int KeyHeld(int key) override { return d_.KeyHeld(key); }
  void EndProgram() override { ended = true; }
  Sound LoadSoundFile(const std::string& path, int flags) override {
    return d_.LoadSoundFile(path, flags);
  }
  Channel AllocateChannel() override { return d_.AllocateChannel(); }
  Channel StartSound(Sound sound, Channel channel) override {
    return d_.StartSound(sound, channel);
  }

  void SetControls(const ControlChoice& choice) override { d_.SetControls(choice); }
  std::string KeyName(std::string_view name) const override { return d_.KeyName(name); }
  std::string PadButtonName(std::string_view name) const override { return d_.PadButtonName(name); }
  std::string TakePressedKey() override { return d_.TakePressedKey(); }
  std::string TakePressedPadButton() override { return d_.TakePressedPadButton(); }
  bool PadConnected() override { return d_.PadConnected(); }
  std::vector<PicturePoint> TakeTaps() override { return d_.TakeTaps(); }
  bool TakeFocusLost() override { return d_.TakeFocusLost(); }
  void SetSoundLevels(float music, float effects) override { d_.SetSoundLevels(music, effects); }
  void HoldMusic(bool held) override { d_.HoldMusic(held); }
  void SetOverlay(std::vector<OverlayItem> items) override { d_.SetOverlay(std::move(items)); }

 private:
  desktop::DesktopPlatform& d_;
};

class PadAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
    folder_ = FreshTestFolder("sixshot_pad");
    if (platform_ != nullptr) return;
    // One server, display and platform for every test of the process, left
    // to its end as the program leaves its own.
    server_ = new XvfbServer;
    std::string error;
    ASSERT_TRUE(server_->Start(1280, 720, error)) << error;
    setenv("DISPLAY", server_->display_name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    x_ = new XConnection;
    ASSERT_TRUE(x_->Open(server_->display_name()));
    // The game reads its pictures and sounds from data/.
    ASSERT_EQ(chdir(SIXSHOT_SOURCE_DIR), 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    desktop_ = new desktop::DesktopPlatform(OpenAudioSystem());
    platform_ = new KeptOpen(*desktop_);
  }

  void TearDown() override {
    if (!folder_.empty() && !HasFailure()) fs::remove_all(folder_);
  }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  // A session of the program with the player's side at its defaults.
  void Begin(Session& session, session::SessionOptions options) {
    session::PlayerSideOptions side;
    side.where = "nowhere (a test)";
    session.SetPlayerSide(*platform_, std::move(side));
    std::string message;
    ASSERT_TRUE(session.Open(options, message)) << message;
  }

  // Steps until done(); false when the session ends first or the time runs out.
  static bool StepUntil(Session& session, const std::function<bool()>& done, int timeout_ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
      if (Clock::now() > until || !session.Step()) return done();
    }
    return true;
  }

  // Pads are heard only while the window has the keyboard focus: the window
  // of the moment (made anew for full screen) is given it.
  void Focus() {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
      const unsigned long window = x_->FindWindow("Sixshot", 2000);
      if (window != 0) Xdotool(server_->display_name(), {"windowfocus", std::to_string(window)});
      for (int i = 0; i < 50 && SDL_GetKeyboardFocus() != desktop_->window(); ++i) {
        desktop_->KeyHeld(keys::kSpace);
        SDL_Delay(10);
      }
      if (SDL_GetKeyboardFocus() == desktop_->window()) return;
    }
    ADD_FAILURE() << "the window never had the focus";
  }

  // Holds a button until done(), then lets it go.
  bool Press(Session& session, testkit::VirtualPad& pad, SDL_GameControllerButton button,
             const std::function<bool()>& done, int timeout_ms = 5000) {
    pad.SetButton(button, true);
    const bool ok = StepUntil(session, done, timeout_ms);
    pad.SetButton(button, false);
    return ok;
  }

  // From the prompt to the title: the south button answers Y (full screen).
  void ToTheTitle(Session& session, testkit::VirtualPad& pad) {
    ASSERT_TRUE(session.Step());  // the prompt shown, in a window of its own
    Focus();
    ASSERT_TRUE(Press(session, pad, SDL_CONTROLLER_BUTTON_A, [&] {
      return session.next() != MainRoutine::Next::kAnswer;
    })) << "the south button did not answer the prompt";
    Focus();
    ASSERT_TRUE(StepUntil(
        session, [&] { return session.frames() >= 30; }, 10000));
    ASSERT_EQ(session.game().Playing, 0);
  }

  // A game started with Start, steered right with the stick and fired with
  // the south button, then the session ended with Back.
  void PlayAGameAndQuit(Session& session, testkit::VirtualPad& pad) {
    Game& game = session.game();
    ASSERT_TRUE(Press(session, pad, SDL_CONTROLLER_BUTTON_START, [&] { return game.Playing == 1; }))
        << "Start started no game";
    const float x = game.PlayerX;
    const int score = game.Score;
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    bool shot = false;
    EXPECT_TRUE(Press(session, pad, SDL_CONTROLLER_BUTTON_A,
                      [&] {
                        shot = shot || !game.Shots.empty();
                        return shot && game.PlayerX > x + 40.0f;
                      }))
        << "steered from " << x << " to " << game.PlayerX << (shot ? "" : ", never fired");
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_GT(game.Score, score);
    EXPECT_FALSE(Press(session, pad, SDL_CONTROLLER_BUTTON_BACK, [] { return false; }))
        << "Back did not end the session";
    EXPECT_TRUE(platform_->ended);
    platform_->ended = false;
  }

  // The simulator's trace of a recording.
  std::string SimulatorTrace(const std::string& recording) {
    ChildProcess sim;
    const std::string out = File("sim.trace");
    EXPECT_TRUE(
        sim.Start({SIXSHOT_SIM, "--script", recording, "--trace"}, {}, out, File("sim.err")));
    int status = -1;
    EXPECT_TRUE(sim.WaitForExit(60000, status));
    EXPECT_EQ(status, 0) << ReadFile(File("sim.err"));
    return ReadFile(out);
  }

  fs::path folder_;
  static inline XvfbServer* server_ = nullptr;
  static inline XConnection* x_ = nullptr;
  static inline desktop::DesktopPlatform* desktop_ = nullptr;
  static inline KeptOpen* platform_ = nullptr;
};

TEST_F(PadAlone, AnswersThePromptPlaysAGameAndItsRecordingReplaysToTheLiveTrace) {
  testkit::VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  Session session(*platform_);
  session::SessionOptions options;
  options.record_path = File("pad.rec");
  options.trace_path = File("live.trace");
  Begin(session, options);
  ToTheTitle(session, pad);
  PlayAGameAndQuit(session, pad);

  const std::string live = ReadFile(options.trace_path);
  ASSERT_NE(live, "");
  EXPECT_EQ(SimulatorTrace(options.record_path), live);
  // Fire and the stick's right held, as the game read them.
  const std::string recording = ReadFile(options.record_path);
  EXPECT_NE(recording.find("RF\n"), std::string::npos) << recording;
}

TEST_F(PadAlone, OpensTheBestRunsWatchesTheBestAndGoesBackToTheTitle) {
  testkit::VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  const std::string runs = File("runs");
  fs::create_directories(runs);
  const std::string kept = runs + "/" + kKeptName;
  {
    Session first(*platform_);
    session::SessionOptions options;
    options.record_path = kept;
    Begin(first, options);
    ToTheTitle(first, pad);
    PlayAGameAndQuit(first, pad);
  }

  Session session(*platform_);
  session::SessionOptions options;
  options.record_path = File("second.rec");
  options.trace_path = File("second.trace");
  options.runs_folder = runs;
  options.watch_trace_path = File("watch.trace");
  Begin(session, options);
  ToTheTitle(session, pad);
  session::PlayerSide& side = *session.player_side();

  // The west button: the table, its best the run just kept.
  ASSERT_TRUE(Press(session, pad, SDL_CONTROLLER_BUTTON_X, [&] { return side.runs_open(); }));
  const uint64_t frames = session.frames();
  ASSERT_EQ(side.runs().screen().rows().size(), 1u);
  EXPECT_EQ(side.runs().screen().rows()[0].rank, "1");
  // The south button watches it; the right shoulder twice: four times the pace.
  ASSERT_TRUE(Press(session, pad, SDL_CONTROLLER_BUTTON_A, [&] { return side.runs().watching(); }));
  for (int i = 0; i < 2; ++i) {
    pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_TRUE(session.Step());
    pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    ASSERT_TRUE(session.Step());
  }
  // Watched to its end, the table is back.
  ASSERT_TRUE(StepUntil(
      session, [&] { return !side.runs().watching(); }, 30000));
  EXPECT_TRUE(side.runs_open());
  EXPECT_EQ(ReadFile(options.watch_trace_path), SimulatorTrace(kept));
  EXPECT_EQ(session.frames(), frames) << "the game played ran while the table was up";

  // The east button: back to the title, which goes on.
  ASSERT_TRUE(Press(session, pad, SDL_CONTROLLER_BUTTON_B, [&] { return !side.runs_open(); }));
  ASSERT_TRUE(StepUntil(
      session, [&] { return session.frames() >= frames + 30; }, 5000));
  EXPECT_EQ(session.game().Playing, 0);
  EXPECT_FALSE(Press(session, pad, SDL_CONTROLLER_BUTTON_BACK, [] { return false; }));
  EXPECT_TRUE(platform_->ended) << "Back did not end the session";
  EXPECT_EQ(SimulatorTrace(options.record_path), ReadFile(options.trace_path));
}

}  // namespace
}  // namespace sixshot::testing

/*
 * Before each of the game's frames, TakeFrame decides whether that frame runs, moving among
 * playing, paused, the options screen and the table of best runs, and when it does not run, shows
 * the last picture again with the pause or options screen over it. Settings changed on the options
 * screen, or replaced by ReplaceSettings, go into settings_. Apply then passes the controls and
 * sound levels to the program platform, and Keep writes the whole settings text through the
 * caller's function. BeforePresent rebuilds game_overlay_ after each shown frame, and every later
 * overlay is laid on top of it. Drain runs at each change of state so that presses made in one
 * state do not act in the next.
 */
#include "session/player_side.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/error_line.h"
#include "replay/frame_keys.h"
#include "session/drawn_on_top.h"
#include "settings/setting_table.h"

namespace sixshot::session {
namespace {

using settings::Settings;

// Each step of a volume is 3 dB: 10 is the level the sounds were made at,
// 1 is 27 dB below it, and 0 silence.
float Level(int volume) {
  // With the top volume at 10, volume 10 gives 10^0 = 1.0, and volume 1 gives 10^(-27/20), about
  // 0.045; zero or less is true silence rather than a tiny gain.
  if (volume <= 0) return 0.0f;
  return static_cast<float>(std::pow(10.0, -3.0 * (settings::kMostVolume - volume) / 20.0));
}

}  // namespace

PlayerSide::PlayerSide(ProgramPlatform& program, SessionPlatform& platform,
                       PlayerSideOptions options)
    : program_(program),
      platform_(platform),
      options_(std::move(options)),
      settings_(options_.settings.settings),
      screen_(options_.where, options_.full_screen_setting),
      runs_(program, platform) {
  // The warnings from reading the settings are printed once, and Apply puts the controls and
  // levels in force before the first frame.
  for (const std::string& warning : options_.settings.warnings) PrintErrorLine(warning);
  Apply();
}

MainRoutine::Answer PlayerSide::PromptAnswer() const {
  // Without the full-screen setting, the prompt always asks, whatever value is stored.
  if (!options_.full_screen_setting) return MainRoutine::Answer::kAsk;
  switch (settings_.full_screen) {
    case settings::FullScreen::kAlways:
      return MainRoutine::Answer::kFullScreen;
    case settings::FullScreen::kNever:
      return MainRoutine::Answer::kWindowed;
    case settings::FullScreen::kAsk:
      break;
  }
  return MainRoutine::Answer::kAsk;
}

void PlayerSide::Apply() {
  ControlChoice choice;
  choice.keys = settings_.keys;
  choice.pad_fire = settings_.pad_fire;
  choice.pad_start = settings_.pad_start;
  program_.SetControls(choice);
  program_.SetSoundLevels(Level(settings_.music_volume), Level(settings_.effects_volume));
}

void PlayerSide::Keep() {
  // With no keep function, changes live only in memory and no note is set.
  if (!options_.keep) return;
  std::string error;
  // The lines read at start that are not settings are written back with the settings, so they
  // survive. Success clears any earlier "Not kept" note.
  if (options_.keep(settings::WriteSettingsText(settings_, options_.settings.lines), error)) {
    screen_.SetNote("");
    return;
  }
  PrintErrorLine(error);
  screen_.SetNote("Not kept: " + error);
}

std::string PlayerSide::SettingsText() const {
  return settings::WriteSettingsText(settings_, options_.settings.lines);
}

void PlayerSide::ReplaceSettings(const settings::SettingsText& text) {
  settings_ = text.settings;
  // The lines are replaced too, so the next Keep writes the new text's other lines and not the old
  // ones.
  options_.settings.lines = text.lines;
  Apply();
  Keep();
}

void PlayerSide::AtPrompt() {
  const bool pad = program_.PadConnected();
  // The overlay is presented again only when the pad's connection changes, not on every poll.
  if (pad == pad_shown_) return;
  pad_shown_ = pad;
  program_.SetOverlay(pad ? PadAnswers() : std::vector<OverlayItem>{});
  platform_.PresentAgain();
}

void PlayerSide::Answered() {
  program_.SetOverlay({});
  Drain();
}

void PlayerSide::Drain() {
  platform_.ReadRealKeys();
  // Each count is read and thrown away, including the spare code of every control key.
  for (const int key : kControlKeys) platform_.RealHitCount(program_keys::Spare(key));
  platform_.RealHitCount(program_keys::kPause);
  platform_.RealHitCount(program_keys::kOptions);
  platform_.RealHitCount(program_keys::kRuns);
  program_.TakePressedKey();
  program_.TakePressedPadButton();
  program_.TakeTaps();
  program_.TakeFocusLost();
}

bool PlayerSide::FireInverted(const Game& game) const {
  // Inverted only during a game; the title keeps fire as pressed.
  return settings_.fire_by_default && game.Playing == 1;
}

bool PlayerSide::TakeFrame(Game& game) {
  // Before the frame draws it, its first one included.
  platform_.SetBackdrop(game.Backdrop, settings_.backdrop);
  if (state_ == State::kOptions) return OptionsTick(game);
  if (state_ == State::kRuns) return RunsTick();
  // These are read on every frame in the playing and paused states, so that a press not acted on
  // here is used up now and does not act later.
  const int pauses = platform_.RealHitCount(program_keys::kPause);
  const int options = platform_.RealHitCount(program_keys::kOptions);
  const int runs = platform_.RealHitCount(program_keys::kRuns);
  const bool focus_lost = program_.TakeFocusLost();
  const std::vector<PicturePoint> taps = program_.TakeTaps();
  if (state_ == State::kPlaying) {
    // Pause belongs to a game, the options and the best runs to the title;
    // a key pressed elsewhere is forgotten.
    if (game.Playing == 1) {
      // Neither a pause press nor, with the setting on, a loss of focus: the frame runs.
      if (pauses == 0 && !(focus_lost && settings_.pause_on_focus_loss)) return false;
      Pause();
      return true;
    }
    const bool runs_tapped = std::any_of(taps.begin(), taps.end(),
                                         [](const PicturePoint& t) { return TitleRunsTapped(t); });
    // The best runs open only from the title, and only when runs_ has a table to show.
    if (game.Playing == 0 && runs_.available() && (runs > 0 || runs_tapped)) {
      state_ = State::kRuns;
      runs_.Open();  // forgets what was pressed so far
      return true;
    }
    if (options == 0) return false;
    options_from_pause_ = false;
    OpenOptions();
    return true;
  }
  // Paused.
  PauseTap tapped = PauseTap::kNothing;
  for (const PicturePoint& tap : taps) {
    // When several taps land on buttons, the last one decides.
    if (const PauseTap t = PauseTapAt(tap); t != PauseTap::kNothing) tapped = t;
  }
  // Options are checked before going on, so a frame with both presses opens the options and comes
  // back paused.
  if (options > 0 || tapped == PauseTap::kOptions) {
    options_from_pause_ = true;
    OpenOptions();
    return true;
  }
  const int escapes = platform_.RealHitCount(keys::kEscape);
  if (pauses > 0 || tapped == PauseTap::kGoOn || escapes > 0) {
    GoOn();
    // Escape quits from the pause: the frame that goes on counts it.
    escapes_ = std::min(escapes, replay::kMaxPresses);
    return false;
  }
  // Still paused: no frame runs, and the pause screen is shown again.
  ShowAgain();
  return true;
}

void PlayerSide::Pause() {
  state_ = State::kPaused;
  program_.HoldMusic(true);
  Drain();
  ShowAgain();
}

void PlayerSide::GoOn() {
  state_ = State::kPlaying;
  program_.HoldMusic(false);
  // The game's own overlay comes back without the pause screen.
  program_.SetOverlay(game_overlay_);
  Drain();
}

void PlayerSide::OpenOptions() {
  state_ = State::kOptions;
  // Music levels are heard while they change.
  program_.HoldMusic(false);
  Drain();
  screen_.Open();
  ShowAgain();
}

bool PlayerSide::OptionsTick(Game& game) {
  // The player's own keys and buttons, and the arrows, the space bar and
  // Return whatever the controls took from them.
  const auto presses = [this](int key) {
    return platform_.RealHitCount(key) + platform_.RealHitCount(program_keys::Spare(key));
  };
  options::ScreenInput input;
  input.up = presses(keys::kUp);
  input.down = presses(keys::kDown);
  input.left = presses(keys::kLeft);
  input.right = presses(keys::kRight);
  input.select = presses(keys::kSpace) + presses(keys::kEnter);
  input.back = platform_.RealHitCount(keys::kEscape);
  input.key = program_.TakePressedKey();
  input.pad_button = program_.TakePressedPadButton();
  input.taps = program_.TakeTaps();
  // The pause key, the options key and any focus loss are used up so they do not act once the
  // screen closes.
  platform_.RealHitCount(program_keys::kPause);
  platform_.RealHitCount(program_keys::kOptions);
  program_.TakeFocusLost();
  const options::TickResult result = screen_.Tick(input, settings_);
  if (result.changed) {
    Apply();
    Keep();
  }
  // The collect sound is played as a sample of the new effects level.
  if (result.effects_changed) platform_.PlayNow(game.CollectSound);
  if (result.closed) {
    Drain();
    // Opened from the pause, the options return to it. Otherwise play resumes with the picture
    // presented again without the screen. Either way this frame does not run.
    if (options_from_pause_) {
      Pause();
      return true;
    }
    state_ = State::kPlaying;
    program_.SetOverlay(game_overlay_);
    platform_.PresentAgain();
    return true;
  }
  ShowAgain();
  return true;
}

bool PlayerSide::RunsTick() {
  if (runs_.Tick()) return true;
  // Closed: the title's next frame runs at once, drawn without the table.
  state_ = State::kPlaying;
  Drain();
  program_.SetOverlay(game_overlay_);
  // False, so the title's frame runs in this same call.
  return false;
}

void PlayerSide::ShowAgain() {
  std::vector<OverlayItem> items = game_overlay_;
  const std::vector<OverlayItem> screen =
      state_ == State::kOptions ? screen_.Draw(settings_) : PauseScreen();
  items.insert(items.end(), screen.begin(), screen.end());
  program_.SetOverlay(std::move(items));
  platform_.PresentAgain();
}

void PlayerSide::BeforePresent(const Game& game) {
  std::vector<OverlayItem> items;
  if (settings_.show_hit_area) items = HitArea(game);
  // The title (once the pictures are loaded) says how the options are reached.
  if (!watching_ && game.Playing == 0 && game.Backdrop) {
    const std::vector<OverlayItem> title = TitleKeys(runs_.available());
    items.insert(items.end(), title.begin(), title.end());
  }
  if (settings_.show_keys) {
    const std::vector<OverlayItem> keys = KeysHeld(platform_.held());
    items.insert(items.end(), keys.begin(), keys.end());
  }
  // When there is nothing to draw now or before, SetOverlay is skipped. A list that has just
  // become empty still clears the old items once.
  if (items.empty() && game_overlay_.empty()) return;
  game_overlay_ = std::move(items);
  program_.SetOverlay(game_overlay_);
}

}  // namespace sixshot::session

// The player's side of a session of the real program: the settings in force
// (the keys and buttons, the sound's levels, the backdrop, what is drawn on
// top, fire held by default), pause, the options screen and the table of
// best runs from the title (runs_view.h). It acts only between the game's
// frames: before a frame's snapshot of the keys (which keys mean what, fire
// inverted) or after the game (levels, drawing on top). While paused, on the
// options screen or the best runs no game frame runs at all, so a recording
// holds nothing of them and replays to the same trace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/main_routine.h"
#include "game/state.h"
#include "options/options_screen.h"
#include "platform/program_platform.h"
#include "session/runs_view.h"
#include "session/session_platform.h"
#include "settings/settings_text.h"

namespace sixshot::session {

struct PlayerSideOptions {
  settings::SettingsText settings;  // as read at start
  // Where they are kept, as the options screen says it.
  std::string where;
  // Keeps the whole settings text; false with one line when it cannot.
  std::function<bool(const std::string& text, std::string& error)> keep;
  // Whether the full-screen setting answers the display prompt (the web page
  // always asks, in its own way).
  bool full_screen_setting = true;
};

class PlayerSide {
 public:
  PlayerSide(ProgramPlatform& program, SessionPlatform& platform, PlayerSideOptions options);

  // The display prompt's answer: asked, or given by the full-screen setting.
  MainRoutine::Answer PromptAnswer() const;
  // While the prompt waits (each poll): the pad's answers shown beside it.
  void AtPrompt();
  // The prompt is answered: nothing pressed while it waited counts later.
  void Answered();

  // Before each frame of a game played: true when the frame is not run (the
  // game is paused, or the options screen is up), the last picture having
  // been shown again with the pause or the options over it.
  bool TakeFrame(Game& game);
  // The frame about to run: whether its fire is inverted, and the presses of
  // Escape made while paused, which it carries.
  bool FireInverted(const Game& game) const;
  int TakeEscapes() { return std::exchange(escapes_, 0); }
  // Before each frame shown, once the game has drawn it.
  void BeforePresent(const Game& game);

  // A recording watched: nothing but what is drawn on top is the player's.
  void SetWatching(bool watching) { watching_ = watching; }
  // A game played: the folder of the table of best runs the title opens in
  // the window (none when empty), and where each run watched there writes its
  // trace (tests).
  void SetRunsFolder(std::string folder, std::string watch_trace) {
    runs_.SetFolder(std::move(folder), std::move(watch_trace));
  }

  const settings::Settings& settings() const { return settings_; }
  // The settings in force as the whole text they are kept as (the lines read
  // that are not settings kept).
  std::string SettingsText() const;
  // Settings read elsewhere (a file the player brought) take the place of
  // those in force, at once, and are kept. Their warnings are the caller's.
  void ReplaceSettings(const settings::SettingsText& text);
  bool paused() const { return state_ == State::kPaused; }
  bool options_open() const { return state_ == State::kOptions; }
  bool runs_open() const { return state_ == State::kRuns; }
  const RunsView& runs() const { return runs_; }

 private:
  enum class State { kPlaying, kPaused, kOptions, kRuns };

  // The settings in force, on the platforms.
  void Apply();
  void Keep();
  // Forgets every press made so far (keys held stay held).
  void Drain();
  void Pause();
  void GoOn();
  void OpenOptions();
  bool OptionsTick(Game& game);
  bool RunsTick();
  void ShowAgain();

  ProgramPlatform& program_;
  SessionPlatform& platform_;
  PlayerSideOptions options_;
  settings::Settings settings_;
  options::OptionsScreen screen_;
  RunsView runs_;
  State state_ = State::kPlaying;
  bool options_from_pause_ = false;
  int escapes_ = 0;
  bool pad_shown_ = false;  // the pad's answers beside the prompt
  bool watching_ = false;
  std::vector<OverlayItem> game_overlay_;
};

}  // namespace sixshot::session

// A whole run of the real program, as its entry point calls it once the real
// platform is ready: the display prompt on the real keyboard, start-up, then
// one frame after another, each beginning with a snapshot of its keys. It can
// record the keys of every frame, play them back from a recording, and write
// the same state trace as the simulator.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/main_routine.h"
#include "game/state.h"
#include "platform/platform.h"
#include "platform/program_platform.h"
#include "replay/end_lines.h"
#include "session/playback.h"
#include "session/player_side.h"

namespace sixshot::session {

struct SessionOptions {
  // Each empty when not asked for.
  std::string record_path;  // write the keys of every frame here (through PATH.part)
  std::string replay_path;  // read the keys from this recording ("-": standard input)
  std::string trace_path;   // write one state line per frame here
  // A second recording of the same frames, kept for the table of best runs.
  // Unlike record_path, a file that cannot be made or written costs a
  // warning line, never the game. It is created anew (never over another
  // file): when another program has taken the name first, next_table_path
  // gives the next to try (none when it is empty or gives an empty path).
  std::string table_path;
  std::function<std::string()> next_table_path;
  // Runs once the files are finished (every recording closed with its end
  // lines), before the real platform's EndProgram.
  std::function<void()> after_finish;
  // Runs before after_finish when record_path or trace_path could not be
  // finished (its line is on standard error already), with the exit status
  // the program ends with then (RunSession's): never 0.
  std::function<void(int status)> on_unfinished;
  // Playing back: the frames before this one run unseen and unheard, as fast
  // as they can (a kept run is shown from a little before its best game).
  uint64_t show_from = 1;
  // Playing back: called before each frame is shown (and each time a paused
  // playback shows its frame again), for an indicator of pace and progress.
  std::function<void(const PlaybackStatus&)> show_playback;
  // A game played with the player's side: the folder of the table of best
  // runs (best_runs/run_folder.h), which the title then opens in the window
  // to watch its runs (session/runs_view.h). Empty: no table in the window.
  std::string runs_folder;
  // Each run watched from that table writes its state trace here (tests).
  std::string watch_trace_path;
};

// A session taken one step at a time, through the game's main routine
// (game/main_routine.h): open it, then Step until it returns false. A program
// whose loop is not its own (a web page runs a step from each animation frame)
// may open it later, while the prompt waits for its answer. Playing back, one
// step runs as many game frames as the pace asks and shows the last.
class Session {
 public:
  explicit Session(Platform& real);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The real program's side: the player's settings in force, pause and the
  // options screen (session/player_side.h). Given before the first Step;
  // without it (the tests) the session has none of them.
  void SetPlayerSide(ProgramPlatform& program, PlayerSideOptions options);
  // Null without one.
  PlayerSide* player_side();
  // Without a player side: the display prompt answered before it is shown
  // (a run watched inside a session whose window is up already).
  void AnswerPrompt(MainRoutine::Answer answer);

  // Loads the recording to play back and creates the files to write. On a
  // bad or unreadable recording, one with no frames, or a file that cannot
  // be created (a folder of that name included), returns false with one line
  // (without the program's name) and opens nothing.
  bool Open(const SessionOptions& options, std::string& message);
  bool is_open() const { return outputs_ != nullptr; }

  // The game, on the session's platform: before the first frame its keys come
  // straight from the real platform.
  Game& game();

  // What the next Step does.
  MainRoutine::Next next() const;

  // Runs the main routine's next step. The prompt and its answer come from
  // the real keyboard (the answer draws no random number, so it is not part
  // of a recording) and may run before Open; Escape at the prompt ends the
  // program at once, and nothing else pressed while it waits counts for a
  // frame. From the assets on, Step does nothing and returns false until the
  // session is open. Each frame runs on its keys (a snapshot of the real
  // keyboard's, or played back) and writes its trace line
  // (replay::FrameRunner); while the player side holds the game paused or
  // shows the options or the best runs (a run watched there included), a step
  // runs no frame.
  // False once the game has ended: Escape (from the recording or the real
  // keyboard) or the end of the recording to play back; the real platform's
  // EndProgram has been called then, after the files were finished.
  bool Step();

  // Once the game has ended: whether record_path or trace_path could not be
  // finished (SessionOptions::on_unfinished has run).
  bool unfinished() const;
  // Frames run so far.
  uint64_t frames() const;
  // What the session has reached so far: what its end lines would state if it
  // ended now.
  replay::SessionResult ResultSoFar();
  // Playing back: the viewer's pace, read before each shown frame (the
  // desktop's keys set it through the real keyboard; a page may set it too).
  PlaybackControl& playback();
  // The recording kept for the table (options' table_path, or the name taken
  // in its place); empty when there is none.
  std::string table_path() const;
  // Brings the recording (and the table's copy) up to date and returns the
  // file that holds every frame so far (PATH.part while the game goes on,
  // PATH once it has ended); empty when not recording.
  std::string RecordingSoFar();

 private:
  struct Parts;
  bool RunFrame();
  // Forgets every press at the real keyboard (the keys held stay held).
  void DrainPresses();
  // Playing back: the viewer's keys, then the frames to run before the next
  // shown frame (none while paused: the last one is shown again).
  bool RunPlayback();
  void ReadViewerKeys();

  std::unique_ptr<Parts> parts_;
  struct Outputs;
  std::unique_ptr<Outputs> outputs_;
};

// Exit status 2, with one line on standard error, for a bad or unreadable
// recording to play back (or one with no frames), or a recording or trace
// file that cannot be created; nothing is opened then. Otherwise runs until
// Escape (from the recording or the real keyboard) or the end of the
// recording to play back, and ends with the real platform's EndProgram;
// returns, if that returns at all, 0, or 2 when the recording or the trace
// could not be finished. Keys other than Escape at the real keyboard are
// ignored during a playback.
int RunSession(Platform& real, const SessionOptions& options);
// The same with the real program's side: the player's settings, pause and
// the options screen.
int RunSession(Platform& real, const SessionOptions& options, ProgramPlatform* program,
               PlayerSideOptions side);

}  // namespace sixshot::session

// The game's main routine, from start-up to the end, in the one order every
// program runs it:
//   1. a window opens with the prompt "FULLSCREEN Y/N", shown once;
//   2. N and Y are polled until one of them was pressed (Y reopens the display
//      full screen);
//   3. the pictures and sounds load and the music starts;
//   4. frames run one after another until Escape ends the program.
// It is taken one step at a time, so that a program whose loop is not its own
// (the web page, stepping from the browser's animation frames) runs the same
// sequence as one that loops (the desktop program's session, the tests). A
// program with no one to answer the prompt (the simulator, the headless runs
// that check and finish recordings, the benchmarks) enters through the same
// steps with the answer given (StartAnswered).
#pragma once

#include <functional>

#include "game/state.h"
#include "platform/platform.h"

namespace sixshot {

class MainRoutine {
 public:
  // What the next Step does.
  enum class Next { kPrompt, kAnswer, kAssets, kFrame, kEnded };
  // The prompt's answer: asked of the keyboard, or given.
  enum class Answer { kAsk, kWindowed, kFullScreen };

  // `frame` runs one pass of the frame loop and returns false once the program
  // has ended: StepFrame on `game` when empty. A session wraps that pass with
  // the frame's keys and its trace line. With an answer given, the answer step
  // reads no key.
  explicit MainRoutine(Game& game, std::function<bool()> frame = {}, Answer answer = Answer::kAsk);
  MainRoutine(const MainRoutine&) = delete;
  MainRoutine& operator=(const MainRoutine&) = delete;

  Next next() const { return next_; }
  // The answer, given or asked, until the answer step has run.
  void set_answer(Answer answer) { answer_ = answer; }
  Answer answer() const { return answer_; }

  // Runs the next step: shows the prompt; polls for its answer once (and stays
  // there until it comes); loads the assets; runs one frame. False once the
  // program has ended.
  bool Step();

 private:
  Game& game_;
  std::function<bool()> frame_;
  Answer answer_;
  Next next_ = Next::kPrompt;
};

// The steps before the first frame with the prompt's answer given: the prompt
// shown, the answer taken, the assets loaded. The game is then ready for its
// first frame.
void StartAnswered(Game& game, MainRoutine::Answer answer = MainRoutine::Answer::kWindowed);

// The whole routine on a game of its own, stepped until Escape. Returns 0 after
// EndProgram if the platform's EndProgram returns at all.
int RunGame(Platform& platform);

}  // namespace sixshot

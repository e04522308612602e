/*
 * Runs start-up and the frame loop as a state machine: each Step does one stage and advances
 * next_, so a caller can loop it or step it once per browser frame. StartAnswered stops before the
 * first frame; RunGame loops until the frame callback returns false.
 */
#include "game/main_routine.h"

#include <utility>

#include "game/steps.h"

namespace sixshot {

MainRoutine::MainRoutine(Game& game, std::function<bool()> frame, Answer answer)
    : game_(game), frame_(std::move(frame)), answer_(answer) {
  // The default captures this, so the routine must stay where it was built, which is why copying
  // is deleted.
  if (!frame_) frame_ = [this] { return StepFrame(game_); };
}

bool MainRoutine::Step() {
  switch (next_) {
    case Next::kPrompt:
      ShowDisplayPrompt(game_);
      next_ = Next::kAnswer;
      return true;
    case Next::kAnswer:
      if (answer_ != Answer::kAsk) {
        AnswerDisplayPrompt(game_, answer_ == Answer::kFullScreen);
        next_ = Next::kAssets;
      } else if (PollDisplayAnswer(game_)) {
        next_ = Next::kAssets;
      }
      return true;
    case Next::kAssets:
      LoadAssets(game_);
      next_ = Next::kFrame;
      return true;
    case Next::kFrame:
      if (frame_()) return true;
      next_ = Next::kEnded;
      return false;
    case Next::kEnded:
      break;
  }
  return false;
}

void StartAnswered(Game& game, MainRoutine::Answer answer) {
  MainRoutine routine(game, {}, answer);
  while (routine.next() != MainRoutine::Next::kFrame) routine.Step();
}

int RunGame(Platform& platform) {
  Game game(platform);
  MainRoutine routine(game);
  while (routine.Step()) {
  }
  return 0;
}

}  // namespace sixshot

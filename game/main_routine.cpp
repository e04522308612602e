#include "game/main_routine.h"

#include <utility>

#include "game/steps.h"

namespace sixshot {

MainRoutine::MainRoutine(Game& game, std::function<bool()> frame)
    : game_(game), frame_(std::move(frame)) {
  if (!frame_) frame_ = [this] { return StepFrame(game_); };
}

bool MainRoutine::Step() {
  switch (next_) {
    case Next::kPrompt:
      ShowDisplayPrompt(game_);
      next_ = Next::kAnswer;
      return true;
    case Next::kAnswer:
      if (PollDisplayAnswer(game_)) next_ = Next::kAssets;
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

int RunGame(Platform& platform) {
  Game game(platform);
  MainRoutine routine(game);
  while (routine.Step()) {
  }
  return 0;
}

}  // namespace sixshot

#include "session/playback.h"

#include <algorithm>
#include <iterator>

namespace sixshot::session {
namespace {

// Steps asked for while paused and not yet shown: a held key's presses do not
// pile up into a long run.
constexpr int kMaxPendingSteps = 8;

}  // namespace

bool PlaybackControl::SetSpeed(int speed) {
  if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) return false;
  speed_ = speed;
  return true;
}

void PlaybackControl::Slower() {
  speed_ = std::max(speed_ / 2, kSpeeds[0]);
}

void PlaybackControl::Faster() {
  speed_ = std::min(speed_ * 2, std::end(kSpeeds)[-1]);
}

void PlaybackControl::TogglePause() {
  paused_ = !paused_;
  steps_ = 0;
}

void PlaybackControl::Step() {
  if (!paused_) {
    paused_ = true;
    return;
  }
  steps_ = std::min(steps_ + 1, kMaxPendingSteps);
}

int PlaybackControl::TakeFrames() {
  if (!paused_) return speed_;
  const int steps = steps_;
  steps_ = 0;
  return steps;
}

std::string DescribePlayback(const PlaybackStatus& status) {
  // Paused, the pace chosen meanwhile shows at once: it is the pace the
  // playback goes on at.
  const std::string speed = std::to_string(status.speed) + "x";
  const std::string pace = status.seeking ? "seeking" : status.paused ? "paused " + speed : speed;
  return pace + "  frame " + std::to_string(status.frame) + " of " + std::to_string(status.frames);
}

}  // namespace sixshot::session

// A small game to test on: the assets are loaded through the recording platform
// (so every image and sound has its own handle) and the calls made so far are
// forgotten, leaving the call list to the step under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "actors/records.h"
#include "game/state.h"
#include "game/steps.h"
#include "numbers/random.h"
#include "tests/support/recording_platform.h"

namespace sixshot::testkit {

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    LoadAssets(game);
    platform.ClearCalls();
  }

  // A game in progress with the values every game starts with.
  void StartPlaying() {
    game.Playing = 1;
    game.PlayerX = kShipStartX;
    game.PlayerY = kShipStartY;
    game.ShieldTimer = kShieldFrames;
    game.Score = 0;
    game.Lives = StartValues{}.lives;
    game.Ticks = StartValues{}.ticks;
  }

  S& AddShot(S s) { return game.Shots.Append() = s; }
  Z& AddActor(Z z) { return game.Enemies.Append() = z; }

  std::vector<S> ShotRecords() {
    std::vector<S> out;
    game.Shots.ForEach([&](S& s) { out.push_back(s); });
    return out;
  }
  std::vector<Z> ActorRecords() {
    std::vector<Z> out;
    game.Enemies.ForEach([&](Z& z) { out.push_back(z); });
    return out;
  }

  // The DrawImageFrame calls made with this image.
  std::vector<Call> DrawsOf(Image image) const {
    std::vector<Call> out;
    for (const Call& c : platform.CallsOf("DrawImageFrame")) {
      if (c.ints[0] == image.handle) out.push_back(c);
    }
    return out;
  }

  // How often this sound was started without a channel.
  int PlaysOf(Sound sound) const {
    int n = 0;
    for (const Call& c : platform.CallsOf("StartSound")) {
      n += c.ints[0] == sound.handle && c.ints[1] == 0 ? 1 : 0;
    }
    return n;
  }

  RecordingPlatform platform;
  Game game{platform};
};

// The first state of the generator's run, from its start, for which `wanted`
// holds when handed a generator at that state. Lets a test pick the draws it
// needs without writing a state number down.
inline int32_t FindState(const std::function<bool(Random)>& wanted) {
  Random rng;
  for (int i = 0; i < 1000000; ++i) {
    if (wanted(rng)) return rng.RandomState;
    rng.NextState();
  }
  ADD_FAILURE() << "no state of the first million gives the draws asked for";
  return Random::kStartState;
}

}  // namespace sixshot::testkit

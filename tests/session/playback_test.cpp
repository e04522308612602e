#include "session/playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "replay/script_writer.h"
#include "session/session.h"
#include "tests/replay/temp_dir.h"
#include "tests/replay/timelines.h"
#include "tests/support/recording_platform.h"

namespace sixshot::session {
using namespace sixshot::replay;
namespace {

using testkit::RecordingPlatform;

TEST(PlaybackControl, FramesForEachShownFrame) {
  enum Act { kPause, kStep, kSpeed1, kSpeed2, kSpeed4, kSpeed8, kSpeed3, kSlower, kFaster, kShow };
  const struct {
    const char* what;
    std::vector<Act> acts;
    std::vector<int> shown;  // TakeFrames at each kShow
  } cases[] = {
      {"the game's own pace", {kShow, kShow}, {1, 1}},
      {"each speed and back",
       {kSpeed2, kShow, kSpeed4, kShow, kSpeed8, kShow, kSpeed1, kShow},
       {2, 4, 8, 1}},
      {"no other speed", {kSpeed8, kSpeed3, kShow}, {8}},
      {"paused shows no new frame", {kPause, kShow, kShow, kPause, kShow}, {0, 0, 1}},
      {"a step while paused runs one, once",
       {kPause, kStep, kShow, kShow, kStep, kShow},
       {1, 0, 1}},
      {"steps between two shown frames add up", {kPause, kStep, kStep, kStep, kShow}, {3}},
      {"a step while running pauses", {kSpeed4, kStep, kShow, kStep, kShow}, {0, 1}},
      {"the speed holds through a pause", {kSpeed8, kPause, kShow, kPause, kShow}, {0, 8}},
      {"going on forgets steps", {kPause, kStep, kPause, kShow}, {1}},
      {"faster doubles up to 8",
       {kFaster, kShow, kFaster, kFaster, kShow, kFaster, kShow},
       {2, 8, 8}},
      {"slower halves down to 1",
       {kSpeed8, kSlower, kShow, kSlower, kSlower, kSlower, kShow},
       {4, 1}},
      {"faster while paused is the pace it goes on at",
       {kPause, kFaster, kShow, kPause, kShow},
       {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaybackControl control;
    std::vector<int> shown;
    for (const Act act : c.acts) {
      switch (act) {
        case kPause:
          control.TogglePause();
          break;
        case kStep:
          control.Step();
          break;
        case kSpeed1:
          EXPECT_TRUE(control.SetSpeed(1));
          break;
        case kSpeed2:
          EXPECT_TRUE(control.SetSpeed(2));
          break;
        case kSpeed4:
          EXPECT_TRUE(control.SetSpeed(4));
          break;
        case kSpeed8:
          EXPECT_TRUE(control.SetSpeed(8));
          break;
        case kSpeed3:
          EXPECT_FALSE(control.SetSpeed(3));
          break;
        case kSlower:
          control.Slower();
          break;
        case kFaster:
          control.Faster();
          break;
        case kShow:
          shown.push_back(control.TakeFrames());
          break;
      }
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(PlaybackControl, DescribesThePaceAndTheProgress) {
  EXPECT_EQ(DescribePlayback({8, false, false, 120, 5002}), "8x  frame 120 of 5002");
  EXPECT_EQ(DescribePlayback({8, true, false, 121, 5002}), "paused 8x  frame 121 of 5002");
  EXPECT_EQ(DescribePlayback({1, false, true, 600, 5002}), "seeking  frame 600 of 5002");
}

// A recording of generated play: games started, steering, fire held and
// tapped, and never Escape.
std::string WriteRecording(const TempDir& dir, int frames) {
  std::vector<FrameKeys> timeline = GenerateTimeline(21, frames);
  timeline[0].presses[5] = 1;  // Enter at once: a game from the first frame
  for (FrameKeys& frame : timeline) {
    frame.held = static_cast<uint8_t>(frame.held & ~kKeyEscape);
    frame.presses[6] = 0;
  }
  const std::string path = dir / "game.rec";
  WriteFile(path, WriteScript(timeline));
  return path;
}

// Sound effects in the trace's order: explosion, shot, prize.
using Effects = std::array<int, 3>;

struct Watched {
  std::string trace;
  std::vector<PlaybackStatus> statuses;  // one for each frame shown
  int presents = 0;                      // after the prompt
  int images_drawn = 0;
  int sounds_started = 0;  // the music's start aside
  // The effects started for each frame shown, as the platform heard them.
  std::vector<Effects> heard;
};

// Plays the recording back; `viewer` presses keys after the nth frame shown.
Watched Watch(const TempDir& dir, const std::string& recording,
              const std::map<int, std::vector<int>>& viewer, uint64_t show_from = 1) {
  SessionOptions options;
  options.replay_path = recording;
  options.trace_path = dir / "playback.trace";
  options.show_from = show_from;
  Watched watched;
  options.show_playback = [&](const PlaybackStatus& s) { watched.statuses.push_back(s); };
  RecordingPlatform p;
  std::map<int, std::size_t> effect_of;  // by sound handle
  watched.heard.emplace_back();          // before the prompt is shown
  p.on_call = [&](const testkit::Call& call) {
    if (call.op == "OpenDisplay") p.Press(keys::kN);
    if (call.op == "LoadSoundFile") {
      for (std::size_t i = 0; i < 3; ++i) {
        if (call.text.ends_with(std::array{"se.wav", "ss.wav", "sc.wav"}[i])) {
          effect_of[call.result] = i;
        }
      }
    }
    if (call.op == "StartSound" && call.ints[1] == 0)
      ++watched.heard.back()[effect_of.at(call.ints[0])];
    if (call.op == "PresentFrame") {
      watched.heard.emplace_back();
      if (const auto keys = viewer.find(p.presents() - 1); keys != viewer.end()) {
        for (const int key : keys->second) p.Press(key);
      }
    }
  };
  EXPECT_EQ(RunSession(p, options), 0);
  p.on_call = nullptr;
  EXPECT_TRUE(p.ended());
  watched.trace = ReadFile(options.trace_path);
  watched.presents = p.presents() - 1;
  watched.images_drawn = p.Count("DrawImageFrame");
  watched.sounds_started = p.Count("StartSound") - 1;
  // The prompt's, and after the last frame shown.
  watched.heard.erase(watched.heard.begin());
  watched.heard.pop_back();
  return watched;
}

// The effects each frame of a trace started (its last five fields are the
// explosions, shots and prizes started, then images and texts drawn).
std::vector<Effects> TraceEffects(const std::string& trace) {
  std::vector<Effects> frames;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream words(line);
    for (std::string word; words >> word;) fields.push_back(word);
    const std::size_t n = fields.size();
    frames.push_back(
        {std::stoi(fields[n - 5]), std::stoi(fields[n - 4]), std::stoi(fields[n - 3])});
  }
  return frames;
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The most starts of each effect within any `span` frames in a row.
Effects MostInASpan(const std::vector<Effects>& frames, std::size_t span) {
  Effects most{}, now{};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    for (std::size_t e = 0; e < now.size(); ++e) {
      now[e] += frames[f][e] - (f >= span ? frames[f - span][e] : 0);
      most[e] = std::max(most[e], now[e]);
    }
  }
  return most;
}

// What `watched` heard against what `plain`, at the game's pace, heard (every
// start). Each frame shown sounds each effect either not at all or as often
// as the busiest of the game frames it shows started it; and no second of
// frames shown holds more starts of an effect than the busiest second of the
// game's own pace, but for one frame's worth. Returns the starts left out.
int ExpectNoLouderThanTheGamesPace(const Watched& plain, const Watched& watched) {
  const std::vector<Effects> started = TraceEffects(plain.trace);
  EXPECT_EQ(plain.heard, started);
  EXPECT_EQ(watched.heard.size(), watched.statuses.size());
  uint64_t shown_before = 0;
  for (std::size_t i = 0; i < std::min(watched.statuses.size(), watched.heard.size()); ++i) {
    for (std::size_t e = 0; e < Effects{}.size(); ++e) {
      int most = 0;
      for (uint64_t frame = shown_before + 1; frame <= watched.statuses[i].frame; ++frame) {
        most = std::max(most, started[frame - 1][e]);
      }
      if (watched.heard[i][e] != 0) {
        EXPECT_EQ(watched.heard[i][e], most) << "effect " << e << ", frame shown " << i
                                             << ", game frame " << watched.statuses[i].frame;
      }
    }
    shown_before = watched.statuses[i].frame;
  }
  constexpr std::size_t kSecond = 60;
  const Effects game_pace = MostInASpan(started, kSecond);
  const Effects watched_pace = MostInASpan(watched.heard, kSecond);
  const Effects one_frame = MostInASpan(started, 1);
  for (std::size_t e = 0; e < game_pace.size(); ++e) {
    EXPECT_LE(watched_pace[e], game_pace[e] + one_frame[e]) << "effect " << e;
  }
  return plain.sounds_started - watched.sounds_started;
}

TEST(Playback, EveryPaceReachesTheSameTrace) {
  constexpr int kFrames = 3000;
  TempDir dir;
  const std::string recording = WriteRecording(dir, kFrames);
  const Watched plain = Watch(dir, recording, {});
  ASSERT_EQ(Lines(plain.trace), std::size_t{kFrames});
  EXPECT_EQ(plain.presents, kFrames);

  // 8x, a pause with three single steps, 8x again, then 2x and 1x.
  const Watched varied = Watch(dir, recording,
                               {{10, {'8'}},
                                {40, {'P'}},
                                {50, {'S'}},
                                {55, {'S'}},
                                {60, {'S'}},
                                {70, {'P'}},
                                {100, {'2'}},
                                {150, {'1'}}});
  EXPECT_EQ(varied.trace, plain.trace);
  // Frames 1-10 at 1x, 30 shown at 8x (to frame 250), 30 shown paused with
  // three steps, 30 at 8x (to frame 493), 50 at 2x (to 593), then 1x.
  ASSERT_GE(varied.statuses.size(), 160u);
  EXPECT_EQ(varied.statuses[9], (PlaybackStatus{1, false, false, 10, kFrames}));
  EXPECT_EQ(varied.statuses[10], (PlaybackStatus{8, false, false, 18, kFrames}));
  EXPECT_EQ(varied.statuses[40], (PlaybackStatus{8, true, false, 250, kFrames}));
  EXPECT_EQ(varied.statuses[51], (PlaybackStatus{8, true, false, 251, kFrames}));
  EXPECT_EQ(varied.statuses[69], (PlaybackStatus{8, true, false, 253, kFrames}));
  EXPECT_EQ(varied.statuses[70], (PlaybackStatus{8, false, false, 261, kFrames}));
  EXPECT_EQ(varied.statuses[100], (PlaybackStatus{2, false, false, 495, kFrames}));
  EXPECT_EQ(varied.statuses[150], (PlaybackStatus{1, false, false, 594, kFrames}));
  EXPECT_EQ(varied.presents, static_cast<int>(varied.statuses.size()));
  EXPECT_EQ(varied.presents, 150 + (kFrames - 593));
  // Only the frames shown are drawn, with the effects their frames started.
  EXPECT_LT(varied.images_drawn, plain.images_drawn);
  EXPECT_GE(ExpectNoLouderThanTheGamesPace(plain, varied), 0);
}

// Fire let go and held again on every other frame: a volley, and so a shot's
// sound, every second frame, and enemies destroyed at a good pace.
TEST(Playback, AtHighSpeedsEffectsDoNotStack) {
  constexpr int kFrames = 1500;
  TempDir dir;
  std::vector<FrameKeys> timeline(kFrames);
  timeline[0].presses[5] = 1;  // Enter: a game from the first frame
  for (int f = 1; f < kFrames; ++f) {
    timeline[static_cast<std::size_t>(f)].held = static_cast<uint8_t>(
        (f % 2 == 0 ? kKeyFire : 0) | ((f / 200) % 2 == 0 ? kKeyLeft : kKeyRight));
  }
  const std::string recording = dir / "rapid.rec";
  WriteFile(recording, WriteScript(timeline));
  const Watched plain = Watch(dir, recording, {});
  const Watched fast = Watch(dir, recording, {{5, {'8'}}, {100, {'4'}}, {150, {'2'}}});
  EXPECT_EQ(fast.trace, plain.trace);
  EXPECT_GT(ExpectNoLouderThanTheGamesPace(plain, fast), plain.sounds_started / 3);
}

TEST(Playback, TheFramesBeforeThePartToWatchRunUnseenAndUnheard) {
  constexpr int kFrames = 2000;
  TempDir dir;
  const std::string recording = WriteRecording(dir, kFrames);
  const Watched plain = Watch(dir, recording, {});
  const Watched skipped = Watch(dir, recording, {}, 1500);
  EXPECT_EQ(skipped.trace, plain.trace);
  // 1499 frames unseen, shown once each 600, then every frame from 1500.
  ASSERT_GE(skipped.statuses.size(), 3u);
  EXPECT_EQ(skipped.statuses[0], (PlaybackStatus{1, false, true, 600, kFrames}));
  EXPECT_EQ(skipped.statuses[2], (PlaybackStatus{1, false, true, 1499, kFrames}));
  EXPECT_EQ(skipped.statuses[3], (PlaybackStatus{1, false, false, 1500, kFrames}));
  EXPECT_EQ(skipped.presents, 3 + (kFrames - 1499));
  EXPECT_LT(skipped.sounds_started, plain.sounds_started);
  EXPECT_GT(skipped.sounds_started, 0);
}

TEST(Playback, EscapeWhilePausedEndsItAtOnce) {
  TempDir dir;
  const std::string recording = WriteRecording(dir, 1000);
  const Watched watched = Watch(dir, recording, {{20, {'P'}}, {30, {keys::kEscape}}});
  EXPECT_EQ(Lines(watched.trace), 20u);
}

}  // namespace
}  // namespace sixshot::session

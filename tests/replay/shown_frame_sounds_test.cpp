#include "replay/shown_frame_sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sixshot::replay {
namespace {

// Sounds by letter: E an explosion, S a shot, C a collected prize.
Sound SoundOf(char letter) {
  return Sound{letter == 'E' ? 1 : letter == 'S' ? 2 : 3};
}

TEST(ShownFrameSounds, EachSoundAtMostAsOftenAsAnyOneFrameStartedIt) {
  // Each shown frame: the starts of each of its game frames, in order; and
  // the starts heard in it.
  struct Shown {
    std::vector<std::string> game_frames;
    std::string heard;
  };
  const struct {
    const char* what;
    std::vector<Shown> shown;
  } cases[] = {
      {"the game's pace hears every start", {{{"EES"}, "EES"}, {{"S"}, "S"}, {{""}, ""}}},
      {"a shot in each of eight frames sounds once",
       {{{"S", "S", "S", "S", "S", "S", "S", "S"}, "S"}}},
      {"an enemy's eight explosion copies still sound", {{{"EEEEEEEE", "", "S", ""}, "EEEEEEEES"}}},
      {"four enemies in four frames do not stack",
       {{{"EEEEEEEE", "EEEEEEEE", "", "EEEEEEEE", "EEEEEEEE"}, "EEEEEEEE"}}},
      {"a later frame with more adds the difference", {{{"E", "EEE", "EE"}, "EEE"}}},
      {"each sound is counted on its own", {{{"SC", "SE", "CEE"}, "SCEE"}}},
      {"each shown frame starts afresh", {{{"S", "S"}, "S"}, {{"S", "S"}, "S"}, {{"SS"}, "SS"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShownFrameSounds sounds;
    for (const Shown& shown : c.shown) {
      std::string heard;
      for (const std::string& frame : shown.game_frames) {
        sounds.BeginGameFrame();
        for (const char letter : frame) {
          if (sounds.Heard(SoundOf(letter))) heard += letter;
        }
      }
      sounds.EndShownFrame();
      EXPECT_EQ(heard, shown.heard);
    }
  }
}

}  // namespace
}  // namespace sixshot::replay

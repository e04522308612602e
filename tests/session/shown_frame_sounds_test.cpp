#include "session/shown_frame_sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sixshot::session {
namespace {

// Sounds by letter: E an explosion, S a shot, C a collected prize.
Sound SoundOf(char letter) {
  return Sound{letter == 'E' ? 1 : letter == 'S' ? 2 : 3};
}

// Each shown frame: the starts of each of its game frames, in order; and the
// starts heard in it.
struct Shown {
  std::vector<std::string> game_frames;
  std::string heard;
};

std::vector<Shown> Repeat(const std::vector<Shown>& shown, int times) {
  std::vector<Shown> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), shown.begin(), shown.end());
  return out;
}

const std::vector<std::string> kQuiet8(8, "");
const std::vector<std::string> kShotThenQuiet8 = {"S", "", "", "", "", "", "", ""};

// At 8x a volley every 16 game frames comes every other shown frame; heard
// once in 16 shown frames, it is as thick as at the game's pace.
std::vector<Shown> EightTimesVolleys() {
  std::vector<Shown> shown;
  for (int volley = 0; volley < 8; ++volley) {
    shown.push_back({kShotThenQuiet8, volley == 0 ? "S" : ""});
    shown.push_back({kQuiet8, ""});
  }
  return Repeat(shown, 2);
}

TEST(ShownFrameSounds, NoStackingInAShownFrameAndNoThickerThanTheGamesPace) {
  const struct {
    const char* what;
    std::vector<Shown> shown;
  } cases[] = {
      {"the game's pace hears every start",
       {{{"EES"}, "EES"}, {{"S"}, "S"}, {{""}, ""}, {{"S"}, "S"}, {{"CEEEEEEEE"}, "CEEEEEEEE"}}},
      {"a shot in each of eight frames: one a shown frame, as at the game's pace",
       Repeat({{{"S", "S", "S", "S", "S", "S", "S", "S"}, "S"}}, 3)},
      {"an enemy's eight explosion copies still sound together",
       {{{"", "EEEEEEEE", "", "S"}, "EEEEEEEES"}}},
      {"four enemies in the frames of one shown frame do not stack",
       {{{"EEEEEEEE", "EEEEEEEE", "", "EEEEEEEE", "EEEEEEEE"}, "EEEEEEEE"}}},
      {"a later frame with more copies adds the difference", {{{"E", "EEE", "EE"}, "EEE"}}},
      {"each sound is counted on its own", {{{"SC", "SE", "CEE"}, "SCEE"}}},
      {"at 8x a shot every 16 game frames is heard every 16 shown frames", EightTimesVolleys()},
      {"at 2x every other explosion is heard, with all its copies",
       Repeat({{{"EEEEEEEE", ""}, "EEEEEEEE"}, {{"", "EEEEEEEE"}, ""}}, 3)},
      {"one game frame shown earns a whole hearing",
       {{{"S", ""}, "S"}, {{"S"}, ""}, {{"S"}, "S"}, {{"S"}, "S"}}},
      {"quiet frames earn nothing", {{{"S", ""}, "S"}, {{""}, ""}, {{"", ""}, ""}, {{"S"}, ""}}},
      {"a shown frame that hears nothing keeps at most one hearing in hand",
       {{kShotThenQuiet8, "S"},
        {{"S", "S", "S", "S", "S", "S", "", ""}, ""},
        {{"S", "S", "S", "S", "S", "S", "S", "S"}, ""},
        {kShotThenQuiet8, "S"},
        {kShotThenQuiet8, ""}}},
      {"a paused frame, showing no new frame, earns nothing",
       {{{"S", ""}, "S"}, {{}, ""}, {{}, ""}, {{"S", ""}, ""}, {{"S", ""}, "S"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShownFrameSounds sounds;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      std::string heard;
      for (const std::string& frame : c.shown[i].game_frames) {
        sounds.BeginGameFrame();
        for (const char letter : frame) {
          if (sounds.Heard(SoundOf(letter))) heard += letter;
        }
      }
      sounds.EndShownFrame();
      EXPECT_EQ(heard, c.shown[i].heard) << "shown frame " << i;
    }
  }
}

}  // namespace
}  // namespace sixshot::session

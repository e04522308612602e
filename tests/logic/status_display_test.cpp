/*
 * Checks the status display by recording the platform calls that DrawStatus makes. Each test sets
 * score, lives and ticks on the GameTest fixture's game, draws once and inspects the calls. One
 * test pins every call and position, a parameterised one checks only the label wording across many
 * values, and the last checks the colour and scale left in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/logic/game_fixture.h"
#include "tests/support/case_names.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

class StatusDisplayTest : public GameTest {
 protected:
  // Only the text draws, in recorded order, without the colour and scale calls between them.
  std::vector<Call> Texts() const { return platform.CallsOf("DrawTextAt"); }
};

// Every call, in order: the scale and black, 75 outline copies with i outer and
// j inner and the three texts innermost, white, the three centre copies, then
// the scale back to 1 x 1.
TEST_F(StatusDisplayTest, DrawsSeventyEightTextsInTheirOrderAndPlaces) {
  game.Score = 1234;
  game.Lives = 2;
  // The level shown is ticks divided by 100, so 512 gives LEVEL: 5.
  game.Ticks = 512;
  DrawStatus(game);

  const std::string score = "SCORE: 1234";
  const std::string lives = "LIVES: 2";
  const std::string level = "LEVEL: 5";
  std::vector<Call> want;
  want.push_back({"SetDrawScale", "", {1.0f, 3.0f}, {}, 0});
  want.push_back({"SetDrawColour", "", {}, {0, 0, 0}, 0});
  // Five by five offsets of 0 to 4 pixels give 25 outline positions; times three texts that is 75,
  // and the three white copies make 78.
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      want.push_back({"DrawTextAt", score, {143.0f + i, 0.0f + j}, {}, 0});
      want.push_back({"DrawTextAt", lives, {428.0f + i, 0.0f + j}, {}, 0});
      want.push_back({"DrawTextAt", level, {143.0f + i, 438.0f + j}, {}, 0});
    }
  }
  want.push_back({"SetDrawColour", "", {}, {255, 255, 255}, 0});
  // The white copies sit at offset 2, the middle of the 0 to 4 span, so black shows on every side.
  want.push_back({"DrawTextAt", score, {145.0f, 2.0f}, {}, 0});
  want.push_back({"DrawTextAt", lives, {430.0f, 2.0f}, {}, 0});
  want.push_back({"DrawTextAt", level, {145.0f, 440.0f}, {}, 0});
  want.push_back({"SetDrawScale", "", {1.0f, 1.0f}, {}, 0});

  const std::vector<Call>& got = platform.calls();
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(Texts().size(), 78u);
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].op, want[k].op) << "call " << k;
    EXPECT_EQ(got[k].text, want[k].text) << "call " << k;
    EXPECT_EQ(got[k].reals, want[k].reals) << "call " << k;
    EXPECT_EQ(got[k].ints, want[k].ints) << "call " << k;
  }
}

struct TextCase {
  std::string name;
  int32_t score, lives, ticks;
  std::string score_text, lives_text, level_text;
};
class StatusTextTest : public StatusDisplayTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StatusTextTest, LabelsAreFollowedByThePlainNumbers) {
  const TextCase& c = GetParam();
  game.Score = c.score;
  game.Lives = c.lives;
  game.Ticks = c.ticks;
  DrawStatus(game);
  const std::vector<Call> texts = Texts();
  ASSERT_EQ(texts.size(), 78u);
  // Texts come in groups of three, score then lives then level.
  for (size_t k = 0; k < texts.size(); k += 3) {
    ASSERT_EQ(texts[k].text, c.score_text);
    ASSERT_EQ(texts[k + 1].text, c.lives_text);
    ASSERT_EQ(texts[k + 2].text, c.level_text);
  }
}

// Level is ticks over 100, truncated toward zero: 199 gives 1, 200 gives 2, -250 gives -2, and
// 2147483647 gives 21474836.
INSTANTIATE_TEST_SUITE_P(
    Values, StatusTextTest,
    ::testing::Values(
        TextCase{"BeforeTheFirstGame", 0, 0, 0, "SCORE: 0", "LIVES: 0", "LEVEL: 0"},
        TextCase{"FirstPlayingFrame", 1, 3, 101, "SCORE: 1", "LIVES: 3", "LEVEL: 1"},
        TextCase{"LastFrameOfLevelOne", 98, 3, 199, "SCORE: 98", "LIVES: 3", "LEVEL: 1"},
        TextCase{"FirstFrameOfLevelTwo", 99, 3, 200, "SCORE: 99", "LIVES: 3", "LEVEL: 2"},
        TextCase{"NoGroupingOrPadding", 1234567, 10, 987654, "SCORE: 1234567", "LIVES: 10",
                 "LEVEL: 9876"},
        TextCase{"NegativeValues", -42, -1, -250, "SCORE: -42", "LIVES: -1", "LEVEL: -2"},
        TextCase{"Extremes", 2147483647, -2147483647 - 1, 2147483647, "SCORE: 2147483647",
                 "LIVES: -2147483648", "LEVEL: 21474836"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Everything else is drawn without setting colour or scale, so the status
// display must leave white and 1 x 1 behind whatever was in force before.
TEST_F(StatusDisplayTest, LeavesWhiteAndUnitScaleWhateverCameBefore) {
  // A colour and scale other than white and 1 x 1 are set first, so a pass shows a reset.
  platform.SetDrawColour(10, 20, 30);
  platform.SetDrawScale(2.0f, 0.5f);
  DrawStatus(game);
  EXPECT_EQ(platform.colour(), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(platform.scale(), (std::array<float, 2>{1.0f, 1.0f}));
}

}  // namespace
}  // namespace sixshot::testkit

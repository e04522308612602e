#include <string>

#include "actors/assets.h"
#include "game/steps.h"

namespace sixshot {
namespace {

enum class DisplayChoice { kNone, kWindowed, kFullScreen };

// A file of the data folder, as a path from the working directory.
std::string DataPath(const char* name) {
  return std::string(data::kFolder) + "/" + name;
}

}  // namespace

void ShowDisplayPrompt(Game& g) {
  Platform& p = g.platform;
  p.OpenDisplay(screen::kWidth, screen::kHeight, false);
  p.DrawTextAt("FULLSCREEN Y/N", 9.0f, 9.0f);
  p.PresentFrame();
}

bool PollDisplayAnswer(Game& g) {
  Platform& p = g.platform;
  // Y is asked after N, so both pressed since the last poll gives full screen.
  DisplayChoice choice = DisplayChoice::kNone;
  if (p.KeyHitCount(keys::kN) != 0) choice = DisplayChoice::kWindowed;
  if (p.KeyHitCount(keys::kY) != 0) choice = DisplayChoice::kFullScreen;
  if (choice != DisplayChoice::kNone) AnswerDisplayPrompt(g, choice == DisplayChoice::kFullScreen);
  return choice != DisplayChoice::kNone;
}

void AnswerDisplayPrompt(Game& g, bool full_screen) {
  if (!full_screen) return;
  Platform& p = g.platform;
  p.OpenDisplay(screen::kWidth, screen::kHeight, true);
  p.HidePointer();
}

// Load results are not checked here: the platform decides what a missing
// picture or sound means (the desktop program stops on a missing picture and
// plays on without a missing sound).
void LoadAssets(Game& g) {
  Platform& p = g.platform;
  p.SetMaskColour(255, 0, 255);
  g.Backdrop = p.LoadFrameImage(DataPath(data::kBackdropFile), backdrop::kCellWidth,
                                backdrop::kCellHeight, 0, backdrop::kFrames, kDefaultImageOptions);
  g.Sprites = p.LoadFrameImage(DataPath(data::kSpritesFile), sprite::kCellSize, sprite::kCellSize,
                               0, sprite::kFrames, kDefaultImageOptions);
  g.ExplodeSound = p.LoadSoundFile(DataPath(data::kExplodeSoundFile), 0);
  g.ShootSound = p.LoadSoundFile(DataPath(data::kShootSoundFile), 0);
  g.CollectSound = p.LoadSoundFile(DataPath(data::kCollectSoundFile), 0);
  g.Music = p.LoadSoundFile(DataPath(data::kMusicFile), kSoundLoops);
  g.MusicChannel = p.AllocateChannel();
  p.StartSound(g.Music, g.MusicChannel);
}

}  // namespace sixshot

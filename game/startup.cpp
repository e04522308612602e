#include "game/run.h"
#include "game/steps.h"

namespace sixshot {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWindowDepth = 0;
constexpr int kFullScreenDepth = 32;
constexpr int kRefresh = 60;

enum class DisplayChoice { kNone, kWindowed, kFullScreen };

}  // namespace

void ChooseDisplay(Game& g) {
  Platform& p = g.platform;
  p.OpenDisplay(kWidth, kHeight, kWindowDepth, kRefresh);
  p.DrawTextAt("FULLSCREEN Y/N", 9.0f, 9.0f);
  p.PresentFrame();

  // Y is asked after N, so both pressed since the last poll gives full screen.
  DisplayChoice choice = DisplayChoice::kNone;
  while (choice == DisplayChoice::kNone) {
    if (p.KeyHitCount(keys::kN) != 0) choice = DisplayChoice::kWindowed;
    if (p.KeyHitCount(keys::kY) != 0) choice = DisplayChoice::kFullScreen;
  }
  if (choice == DisplayChoice::kFullScreen) {
    p.OpenDisplay(kWidth, kHeight, kFullScreenDepth, kRefresh);
    p.HidePointer();
  }
}

// Load results are not checked here: the platform decides what a missing
// picture or sound means (the desktop program stops on a missing picture and
// plays on without a missing sound).
void LoadAssets(Game& g) {
  Platform& p = g.platform;
  p.SetMaskColour(255, 0, 255);
  g.Backdrop = p.LoadFrameImage("data/gb.png", 640, 960, 0, 3, kDefaultImageOptions);
  g.Sprites = p.LoadFrameImage("data/gs.png", 64, 64, 0, 32, kDefaultImageOptions);
  g.ExplodeSound = p.LoadSoundFile("data/se.wav", 0);
  g.ShootSound = p.LoadSoundFile("data/ss.wav", 0);
  g.CollectSound = p.LoadSoundFile("data/sc.wav", 0);
  g.Music = p.LoadSoundFile("data/sbg.ogg", kSoundLoops);
  g.MusicChannel = p.AllocateChannel();
  // The two actor lists exist, empty, from the moment the state does.
  p.StartSound(g.Music, g.MusicChannel);
}

int RunGame(Platform& platform) {
  Game game(platform);
  ChooseDisplay(game);
  LoadAssets(game);
  while (StepFrame(game)) {
  }
  return 0;
}

}  // namespace sixshot

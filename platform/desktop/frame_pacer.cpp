/*
 * Carries out the present pacer's decisions on the display: vsync on or off, swap or skip, then
 * sleep until the next frame. Start must run after each opening of the display and before Present.
 */
#include "platform/desktop/frame_pacer.h"

#include "platform/desktop/clock.h"

namespace sixshot::desktop {

void FramePacer::Start(Display& display, bool full_screen) {
  vsync_after_first_ = false;
  if (!paced_) {
    display.SetVsync(false);
    vsync_on_ = false;
    return;
  }
  if (full_screen) {
    vsync_on_ = display.SetVsync(true);
  } else {
    display.SetVsync(false);
    vsync_on_ = false;
    vsync_after_first_ = true;
  }
  // In a window the schedule begins with vsync off; it is started again once vsync is asked for.
  pacer_.Start(NowUs(), vsync_on_);
}

void FramePacer::Present(Display& display) {
  if (!paced_) {
    display.Swap();
    return;
  }
  const pacing::PresentDecision decision = pacer_.BeforeSwap(NowUs());
  if (decision.vsync != vsync_on_) {
    display.SetVsync(decision.vsync);
    vsync_on_ = decision.vsync;
  }
  if (decision.swap) {
    const int64_t started = NowUs();
    display.Swap();
    pacer_.AfterSwap(started, NowUs());
  }
  // Only the first Present after Start in a window gets here, once its swap is made without vsync:
  // vsync is requested and the schedule restarts from this moment.
  if (vsync_after_first_) {
    vsync_after_first_ = false;
    vsync_on_ = display.SetVsync(true);
    pacer_.Start(NowUs(), vsync_on_);
  }
  // The next frame's logic reads the keys: it begins as late as lets it be
  // shown on time.
  SleepUntilUs(pacer_.NextFrameAt(NowUs()));
}

void FramePacer::WindowShown() {
  if (paced_) pacer_.WindowShown(NowUs());
}

}  // namespace sixshot::desktop

// Presenting at 60 frames a second, as the 16/17/17 ms schedule counts them.
// Vsync is on wherever the driver offers it, so nothing tears and, in a window
// under a compositor, each frame is shown once; the present pacer
// (platform/pacing) decides, frame by frame, whether to swap at all and whether
// vsync stays on, and how long to sleep after the swap before the next frame
// begins, from the times the frames and swaps take. This part carries its
// decisions out on the display.
#pragma once

#include "platform/desktop/display.h"
#include "platform/pacing/present_pacer.h"

namespace sixshot::desktop {

class FramePacer {
 public:
  // Unpaced only for measuring how fast frames can be drawn: every frame is
  // swapped at once with vsync off.
  explicit FramePacer(bool paced) : paced_(paced) {}

  // The display opened: vsync is asked for and the schedule starts now. A
  // window's first picture is the prompt, which is presented once and then
  // waits for a key: under X a swap with vsync may be shown only at a later
  // swap, so in a window that first swap is made without vsync, and vsync is
  // asked for (and the schedule started again) at the next present.
  void Start(Display& display, bool full_screen);
  // The canvas is in the back buffer: shows it at once, or leaves it unshown
  // when the pacer says so, then waits until the next frame is to begin.
  void Present(Display& display);
  // The window was shown, restored or exposed.
  void WindowShown();

  bool paced() const { return paced_; }
  // The display's vertical blank paces the loop (a 60 Hz display with vsync).
  bool blank_paces() const { return paced_ && pacer_.blank_paces(); }

 private:
  bool paced_;
  bool vsync_on_ = false;
  bool vsync_after_first_ = false;  // a window: vsync from the second present on
  pacing::PresentPacer pacer_;
};

}  // namespace sixshot::desktop

// Starting SDL's video only where there is a screen to show it on. With no
// display to reach SDL falls back to an off-screen driver, and the program
// would wait unseen at its first prompt for a key nobody can press.
#pragma once

namespace sixshot::desktop {

// Starts SDL's video and events. Unless the user chose a driver
// (SDL_VIDEODRIVER), no display (neither DISPLAY nor WAYLAND_DISPLAY set, or
// one that cannot be reached, so that only a driver that shows nothing is
// left) ends the program with one line on standard error and exit status 1.
// Any other failure to start is Fatal.
void StartVideo();

}  // namespace sixshot::desktop

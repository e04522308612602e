/* Plays the game through the X server's test extension (XTest), as a player at
 * the keyboard would, and logs when each measured press was sent, on the
 * system's monotonic clock (nanoseconds), the clock the program's preload log
 * uses too.
 *
 * Starts a game (Enter) with the space bar held throughout, then presses the
 * left and right arrows in turn, each at a random moment 150 to 350 ms after
 * the last was let go (so the presses fall at every phase of the frame) and
 * held 40 to 120 ms, which keeps the ship near the middle. Enter is pressed
 * again every twenty presses, to start a new game after a game over (a game in
 * play ignores it). Each arrow press is logged as "press NS left" or
 * "press NS right"; the space bar and Enter are not measured.
 *   press_keys LOG PRESSES SEED          (DISPLAY names the server) */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void sleep_us(long us) {
  struct timespec t = {us / 1000000, (us % 1000000) * 1000L};
  while (nanosleep(&t, &t) != 0) {
  }
}

/* A whole number from least to most, both included. */
static long between(long least, long most) {
  return least + (long)(random() % (most - least + 1));
}

/* Sends the key's press or release and waits until the server has taken it. */
static void send_key(Display* display, KeyCode key, Bool down) {
  XTestFakeKeyEvent(display, key, down, CurrentTime);
  XSync(display, False);
}

static void tap(Display* display, KeyCode key) {
  send_key(display, key, True);
  sleep_us(50000);
  send_key(display, key, False);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: press_keys LOG PRESSES SEED\n");
    return 2;
  }
  const int presses = atoi(argv[2]);
  srandom((unsigned)strtoul(argv[3], NULL, 10));
  FILE* log = fopen(argv[1], "w");
  if (log == NULL) {
    perror(argv[1]);
    return 1;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "press_keys: cannot open the display\n");
    return 1;
  }
  int event_base, error_base, major, minor;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    fprintf(stderr, "press_keys: the X server has no XTest extension\n");
    return 1;
  }
  const KeyCode enter = XKeysymToKeycode(display, XK_Return);
  const KeyCode space = XKeysymToKeycode(display, XK_space);
  const KeyCode arrows[2] = {XKeysymToKeycode(display, XK_Left),
                             XKeysymToKeycode(display, XK_Right)};
  const char* names[2] = {"left", "right"};

  tap(display, enter);
  send_key(display, space, True);
  for (int i = 0; i < presses; ++i) {
    if (i > 0 && i % 20 == 0) tap(display, enter);
    sleep_us(between(150000, 350000));
    const int which = i % 2;
    /* The clock is read just before the press leaves for the server. */
    const long long sent = now_ns();
    send_key(display, arrows[which], True);
    fprintf(log, "press %lld %s\n", sent, names[which]);
    sleep_us(between(40000, 120000));
    send_key(display, arrows[which], False);
  }
  send_key(display, space, False);
  fclose(log);
  XCloseDisplay(display);
  return 0;
}

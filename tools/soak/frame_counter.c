/* A preload library for measuring the real program from outside: it counts the
 * buffer swaps that SDL makes (one per presented frame) and appends, about once
 * a second, "seconds-since-start presents-in-that-second" to the file named by
 * SIXSHOT_FRAME_COUNT_FILE, and, when SIXSHOT_SWAP_TIMES_FILE names a file, the
 * time each swap returned (seconds since start, one a line). When
 * SIXSHOT_EVENT_LOG_FILE names a file, it logs on the system's monotonic clock
 * (nanoseconds, the clock other programs can read too) every swap's return,
 * "swap NS", and every key press the program takes from SDL's queue (not the
 * keyboard's own repeats), "key NS SCANCODE". The program itself is not changed.
 *   LD_PRELOAD=libframe_counter.so SIXSHOT_FRAME_COUNT_FILE=frames.txt sixshot
 * Built with SDL's headers: cc -shared -fPIC $(pkg-config --cflags sdl2) ... -ldl */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*swap_fn)(SDL_Window* window);
typedef int (*poll_fn)(SDL_Event* event);

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* The event log, opened on first use by whichever call comes first. */
static FILE* event_log(void) {
  static int opened = 0;
  static FILE* log = NULL;
  if (!opened) {
    opened = 1;
    const char* path = getenv("SIXSHOT_EVENT_LOG_FILE");
    if (path != NULL) log = fopen(path, "w");
  }
  return log;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static swap_fn real = NULL;
  static FILE* log = NULL;
  static FILE* times = NULL;
  static double start = 0.0, second = 0.0;
  static long presents = 0;
  if (real == NULL) {
    real = (swap_fn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    const char* path = getenv("SIXSHOT_FRAME_COUNT_FILE");
    if (path != NULL) log = fopen(path, "w");
    const char* times_path = getenv("SIXSHOT_SWAP_TIMES_FILE");
    if (times_path != NULL) times = fopen(times_path, "w");
    start = second = (double)now_ns() / 1e9;
  }
  real(window);
  const long long ended = now_ns();
  FILE* events = event_log();
  if (events != NULL) {
    fprintf(events, "swap %lld\n", ended);
    fflush(events);
  }
  ++presents;
  const double t = (double)ended / 1e9;
  if (times != NULL) {
    fprintf(times, "%.6f\n", t - start);
    fflush(times);
  }
  if (t - second >= 1.0) {
    if (log != NULL) {
      fprintf(log, "%.3f %ld\n", t - start, presents);
      fflush(log);
    }
    presents = 0;
    second = t;
  }
}

int SDL_PollEvent(SDL_Event* event) {
  static poll_fn real = NULL;
  if (real == NULL) real = (poll_fn)dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = real(event);
  if (got != 0 && event != NULL && event->type == SDL_KEYDOWN && event->key.repeat == 0) {
    FILE* events = event_log();
    if (events != NULL) {
      fprintf(events, "key %lld %d\n", now_ns(), (int)event->key.keysym.scancode);
      fflush(events);
    }
  }
  return got;
}

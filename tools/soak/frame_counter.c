/* A preload library for measuring the real program from outside: it counts the
 * buffer swaps that SDL makes (one per presented frame) and appends, about once
 * a second, "seconds-since-start presents-in-that-second" to the file named by
 * SIXSHOT_FRAME_COUNT_FILE, and, when SIXSHOT_SWAP_TIMES_FILE names a file, the
 * time each swap returned (seconds since start, one a line). The program itself
 * is not changed.
 *   LD_PRELOAD=libframe_counter.so SIXSHOT_FRAME_COUNT_FILE=frames.txt sixshot */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*swap_fn)(void* window);

static double now_seconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

void SDL_GL_SwapWindow(void* window) {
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
    start = second = now_seconds();
  }
  real(window);
  ++presents;
  const double t = now_seconds();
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

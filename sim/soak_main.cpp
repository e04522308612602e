// sixshot-soak: runs the real frame loop headless through generated play and
// checks that memory stays flat: the heap in use at the first title frame
// after frame 10,000 must not be exceeded at the first title frame after the
// last frame. Exit 0 when flat, 1 when it grew, 2 for bad arguments.
//   sixshot-soak --frames N [--write-script FILE]
// The written script replays the same keys through sixshot-sim.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "replay/headless_run.h"
#include "replay/script_writer.h"
#include "sim/play_generator.h"
#include "sim/system.h"

namespace {

constexpr uint64_t kSeed = 20261213;
constexpr uint64_t kEarlyCheckpoint = 10000;

bool WriteScript(const char* path, uint64_t frames) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  sixshot::sim::PlayGenerator play(kSeed);
  for (uint64_t done = 0; done < frames;) {
    sixshot::replay::Segment segment;  // held keys only: the automatic presses
    play.NextSegment(segment.frames, segment.keys);
    if (segment.frames > frames - done) segment.frames = static_cast<uint32_t>(frames - done);
    done += segment.frames;
    std::fputs(sixshot::replay::FormatSegment(segment).c_str(), f);
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sixshot;
  uint64_t frames = 0;
  const char* script_path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--write-script") == 0 && i + 1 < argc) {
      script_path = argv[++i];
    } else {
      frames = 0;
      break;
    }
  }
  if (frames <= kEarlyCheckpoint) {
    std::fprintf(stderr, "usage: sixshot-soak --frames N [--write-script FILE], N > %" PRIu64 "\n",
                 kEarlyCheckpoint);
    return 2;
  }
  if (script_path != nullptr && !WriteScript(script_path, frames)) {
    std::fprintf(stderr, "sixshot-soak: %s: cannot write the script\n", script_path);
    return 2;
  }

  replay::HeadlessGame headless;
  headless.frames.LogGames(false);  // the heap watched is the game's own
  const Game& game = headless.game;
  sim::PlayGenerator play(kSeed);

  std::size_t early = 0;
  std::size_t late = 0;
  std::size_t peak_shots = 0;
  std::size_t peak_enemies = 0;
  uint64_t games = 0;
  uint64_t frame = 0;
  // Past the last frame the generated play goes on until a title frame, so
  // that both measurements see the lists between games.
  while (late == 0) {
    const int32_t was_playing = game.Playing;
    headless.frames.Run(play.Next());
    ++frame;
    if (!was_playing && game.Playing) ++games;
    if (game.Shots.size() > peak_shots) peak_shots = game.Shots.size();
    if (game.Enemies.size() > peak_enemies) peak_enemies = game.Enemies.size();
    if (was_playing || game.Playing) continue;
    if (early == 0 && frame >= kEarlyCheckpoint) early = sim::HeapInUse();
    if (early != 0 && frame >= frames) late = sim::HeapInUse();
  }

  std::printf(
      "soak: %" PRIu64 " frames, %" PRIu64 " games, heap at a title frame after frame %" PRIu64
      ": %zu bytes, after frame %" PRIu64 ": %zu bytes, busiest lists %zu shots and %zu enemies\n",
      frame, games, kEarlyCheckpoint, early, frames, late, peak_shots, peak_enemies);
  if (late > early) {
    std::printf("soak: memory grew by %zu bytes\n", late - early);
    return 1;
  }
  return 0;
}

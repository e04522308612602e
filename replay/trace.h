// The per-frame state line of a replay trace, and the list hashes in it.
#pragma once

#include <cstdint>
#include <string>

#include "game/state.h"
#include "replay/frame_tally.h"

namespace sixshot::replay {

constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;

// 64-bit FNV-1a over every record, first to last: each field's little-endian
// bytes in record order (reals as their IEEE-754 bits).
uint64_t HashShots(ActorList<S>& shots);
uint64_t HashEnemies(ActorList<Z>& enemies);

// The game's state as a trace line gives it: fields 2 to 15 (playing, score,
// lives, ticks, shield, fire, px, py, scroll, rng, nshots, nenemies, hshots,
// henemies), space-separated, without the frame's number, its call counts or
// a line end.
std::string StateText(Game& g);
// 64-bit FNV-1a over the bytes of StateText: the digest a recording's end line
// states of the state its session reached.
uint64_t StateDigest(Game& g);

// The twenty fields of one frame, space-separated, with a line end.
// `tally` holds the calls the game made on that frame.
std::string TraceLine(uint64_t frame, Game& g, const FrameTally& tally);

}  // namespace sixshot::replay

// Verifying queued runs: each worker takes a run from the queue, replays its
// recording headless in this process (the simulator's own verifier, bounded
// in frames and in processor time) and records what the replay reached. The
// score recorded is the replay's, never the one the client sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/store.h"

namespace sixshot::board {

struct VerifyBounds {
  uint64_t max_frames = 10'000'000;
  double max_seconds = 60.0;  // of processor time for one run
  // A run claimed this long ago by a verifier that never finished it (its
  // process died) is taken again: longer than any run may take.
  int64_t lease_microseconds = 300LL * 1000000;
};

// The version stored with every result: a result is as good as the verifier
// that gave it, and --reverify gives every run to the current one again.
std::string VerifierVersion();

// Replays one recording (the whole text as sent) and says what it reached.
VerifyResult VerifyRun(const std::string& recording, const VerifyBounds& bounds);

class Verifiers {
 public:
  // Starts `workers` threads; each asks the queue for work, and waits up to
  // `idle` (or until Wake) when it is empty.
  Verifiers(Store& store, int workers, VerifyBounds bounds);
  ~Verifiers();  // stops and joins them
  Verifiers(const Verifiers&) = delete;
  Verifiers& operator=(const Verifiers&) = delete;
  // A run was queued: a waiting worker looks at once.
  void Wake();
  int64_t finished() const { return finished_; }

 private:
  void Work();
  bool WorkOnce();

  Store& store_;
  VerifyBounds bounds_;
  std::atomic<bool> stopping_{false};
  std::atomic<int64_t> finished_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t wakes_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace sixshot::board

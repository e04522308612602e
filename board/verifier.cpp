/*
 * Runs queued runs through headless replays on a fixed set of worker threads. Each worker claims a
 * run from the Store with a lease, replays it through VerifyRun under a frame bound and a
 * per-thread processor-time bound, then hands the result to Store::Finish, which keeps it only if
 * the claim still stands. Workers share a wake counter guarded by mutex_, the stopping_ flag and
 * the finished_ count. Wake bumps the counter to end an idle wait early, and the destructor stops
 * and joins every worker.
 */
#include "board/verifier.h"

#include <time.h>

#include <chrono>
#include <cstdio>

#include "board/clock.h"
#include "replay/end_lines.h"
#include "replay/verify.h"

namespace sixshot::board {
namespace {

constexpr auto kIdleWait = std::chrono::milliseconds(500);
constexpr auto kFaultWait = std::chrono::seconds(1);

// This is processor time of the calling thread alone, so other workers and time spent waiting do
// not count against a run's bound.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

std::string VerifierVersion() {
  return std::string("sixshot ") + replay::kProgramVersion;
}

VerifyResult VerifyRun(const std::string& recording, const VerifyBounds& bounds) {
  replay::VerifyLimits limits;
  limits.max_frames = bounds.max_frames;
  const double start = ThreadSeconds();
  limits.keep_going = [&] { return ThreadSeconds() - start < bounds.max_seconds; };
  char why[96];
  // %g drops the trailing zeros: with 60.0 the text reads "past the bound of 60 s of processor
  // time".
  std::snprintf(why, sizeof why, "past the bound of %g s of processor time", bounds.max_seconds);
  limits.stop_reason = why;
  const replay::Verification v = replay::VerifyRecordingText(recording, "recording", limits);
  VerifyResult result;
  result.verifier = VerifierVersion();
  // A rejected run keeps only its reason and the verifier. Its score, level, frames and games stay
  // empty.
  if (v.verdict != replay::Verification::kVerified) {
    result.reason = v.message;
    // What it states is not what it reached: only the reason is kept.
    return result;
  }
  // Verified: the end lines state exactly what the replay reached.
  const replay::EndLinesRead end = replay::ReadEndLines(recording);
  result.verified = true;
  result.frames = static_cast<int64_t>(end.result.frames);
  result.games = static_cast<int64_t>(end.result.games.size());
  // Best() may give null, and then frames and games are set while score and level stay empty.
  if (const replay::GameResult* best = end.result.Best()) {
    result.score = best->score;
    result.level = best->level;
  }
  return result;
}

Verifiers::Verifiers(Store& store, int workers, VerifyBounds bounds)
    : store_(store), bounds_(bounds) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

Verifiers::~Verifiers() {
  stopping_ = true;
  {
    std::lock_guard lock(mutex_);
    // The counter is raised under the lock after stopping_ is set, so a worker cannot check its
    // wait condition between the two and sleep through the stop.
    ++wakes_;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Verifiers::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  wake_.notify_one();
}

// Returns true whenever a run was claimed, even if Finish refused the result; finished_ counts
// only the results that were recorded.
bool Verifiers::WorkOnce() {
  const std::optional<Claim> claim =
      store_.ClaimNext(NowMicroseconds(), bounds_.lease_microseconds);
  if (!claim) return false;
  VerifyResult result = VerifyRun(claim->recording, bounds_);
  result.at = NowMicroseconds();
  if (store_.Finish(*claim, result)) ++finished_;
  return true;
}

void Verifiers::Work() {
  while (!stopping_) {
    // The counter is read before claiming, so a Wake that lands while the queue looks empty still
    // ends the wait below at once.
    uint64_t seen;
    {
      std::lock_guard lock(mutex_);
      seen = wakes_;
    }
    try {
      if (WorkOnce()) continue;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "sixshot-board: verifying: %s\n", e.what());
      std::unique_lock lock(mutex_);
      // After a fault the worker waits a full second; Wake does not shorten this wait, only
      // stopping does.
      wake_.wait_for(lock, kFaultWait, [&] { return stopping_.load(); });
      continue;
    }
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, kIdleWait, [&] { return stopping_ || wakes_ != seen; });
  }
}

}  // namespace sixshot::board

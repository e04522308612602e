// Requests per address: a bucket of `burst` requests per address that fills
// at `per_second`. An address that empties it waits; the server answers 429
// with how long. The table forgets full buckets, so it stays small whatever
// the number of addresses.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sixshot::board {

class RateLimiter {
 public:
  RateLimiter(double per_second, double burst) : rate_(per_second), burst_(burst) {}
  // Takes one request from the address's bucket at `now` (seconds, any
  // steady origin). Returns 0 if it may go on, else whole seconds to wait.
  int64_t Take(const std::string& address, double now);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  void Forget(double now);

  double rate_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  double last_sweep_ = 0;
};

}  // namespace sixshot::board

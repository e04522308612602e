// Runs sent from many clients at once to one or more servers, for the kill
// and scale-out tests: each client takes the next recording, sends it, and
// keeps the id of every run a server answered 202 (or 200: already there).
// A run that got no answer (its server was killed) is sent again later.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sixshot::board::testing {

class Load {
 public:
  explicit Load(std::vector<std::string> recordings) : recordings_(std::move(recordings)) {}
  // Sends with `clients` threads to the ports `port(i)` gives (asked before
  // every request) until every recording is answered or Stop().
  void Start(int clients, std::function<int(int)> port);
  void Stop();  // and joins
  // Every recording answered: none left to send and none on its way.
  bool Done();
  std::set<std::string> accepted();
  int answered_202() const { return answered_202_; }

 private:
  std::vector<std::string> recordings_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::size_t> todo_;
  int in_flight_ = 0;  // taken from todo_, not yet answered
  bool filled_ = false;
  std::set<std::string> accepted_;
  std::atomic<int> answered_202_{0};
};

// Waits until every id is verified on the server at `port` (polling); false
// after `seconds`.
bool AllVerified(const std::set<std::string>& ids, const std::function<int()>& port, int seconds);

}  // namespace sixshot::board::testing

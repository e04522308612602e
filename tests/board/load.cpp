#include "tests/board/load.h"

#include <nlohmann/json.hpp>

#include "tests/board/board_support.h"

namespace sixshot::board::testing {

void Load::Start(int clients, std::function<int(int)> port) {
  {
    std::lock_guard lock(mutex_);
    if (!filled_) {
      // Filled only once and in reverse, so back() yields index 0 first; a later Start keeps what
      // earlier rounds left.
      for (std::size_t i = recordings_.size(); i > 0; --i) todo_.push_back(i - 1);
      filled_ = true;
    }
  }
  // Reset so the threads of a restart run after an earlier Stop.
  stopping_ = false;
  for (int c = 0; c < clients; ++c) {
    threads_.emplace_back([this, c, port] {
      // Each client has its own name and key, so a name is never refused as held by another key.
      const std::string player = "Client " + std::to_string(c);
      const std::string key = "key-of-client-" + std::to_string(c) + "-0123456789";
      while (!stopping_) {
        std::size_t i;
        {
          std::lock_guard lock(mutex_);
          if (todo_.empty()) return;
          i = todo_.back();
          todo_.pop_back();
          ++in_flight_;
        }
        const Reply r =
            Request(port(c), "POST", "/api/runs", SubmitBody(player, key, recordings_[i]));
        std::lock_guard lock(mutex_);
        --in_flight_;
        if (r.status == 202 || r.status == 200) {
          if (r.status == 202) ++answered_202_;
          accepted_.insert(nlohmann::json::parse(r.body)["id"].get<std::string>());
        } else {
          // Status 0 from a killed server, or any other refusal, goes to the front; since clients
          // take from the back, it is sent after the rest.
          todo_.insert(todo_.begin(), i);  // no answer: again, later
        }
      }
    });
  }
}

void Load::Stop() {
  stopping_ = true;
  // Each thread finishes its current request before it sees stopping_, so every in-flight count is
  // settled by the time Stop returns.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

bool Load::Done() {
  std::lock_guard lock(mutex_);
  // A run still on its way may come back unanswered, to be sent again.
  return todo_.empty() && in_flight_ == 0;
}

std::set<std::string> Load::accepted() {
  std::lock_guard lock(mutex_);
  return accepted_;
}

bool AllVerified(const std::set<std::string>& ids, const std::function<int()>& port, int seconds) {
  std::set<std::string> waiting = ids;
  return WaitUntil(seconds * 1000, [&] {
    // Each poll stops at the first run not yet verified, and ids already verified are not asked
    // about again.
    for (auto it = waiting.begin(); it != waiting.end();) {
      const Reply r = Request(port(), "GET", "/api/runs/" + *it);
      if (r.status == 200 && nlohmann::json::parse(r.body)["status"] == "verified") {
        it = waiting.erase(it);
      } else {
        return false;
      }
    }
    return true;
  });
}

}  // namespace sixshot::board::testing

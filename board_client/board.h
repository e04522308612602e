// The world board as the program reaches it: its address, the data folder
// that keeps the player's name and key, the outbox and the runs' states, and
// the one way to send a request (Fetch, or a test's stand-in).
#pragma once

#include <functional>
#include <string>

#include "board_client/http.h"

namespace sixshot::board_client {

using Fetcher = std::function<HttpAnswer(const std::string& method, const std::string& url,
                                         const std::string& content_type, const std::string& body,
                                         int timeout_seconds)>;
using Say = std::function<void(const std::string& line)>;

// How long each kind of request may take, in seconds.
inline constexpr int kSendSeconds = 30;
inline constexpr int kReadSeconds = 10;
inline constexpr int kRefreshSeconds = 3;

struct Board {
  std::string address;  // without a slash at its end
  std::string folder;   // the player's data folder
  Fetcher fetch = Fetch;

  std::string Url(const std::string& path) const { return address + path; }
  std::string IdentityPath() const;
  std::string StatesPath() const;
  std::string OutboxPath() const;
};

}  // namespace sixshot::board_client

// One HTTP request to the world board, the only place the program touches the
// network. One form per system: libcurl on Linux (http_curl.cpp), WinHTTP on
// Windows (http_winhttp.cpp); everything else in this folder is built on Fetch.
#pragma once

#include <string>

namespace sixshot::board_client {

struct HttpAnswer {
  int status = 0;  // 0: no answer at all (error holds the one line)
  std::string body;
  std::string retry_after;  // the Retry-After header, if any
  std::string error;        // "could not connect to 127.0.0.1:8080: ...", "certificate ...", ...
};

// One request, blocking, bounded by timeout_seconds; https checks the server's certificate
// against the system's store. Never called on the frame loop's thread.
HttpAnswer Fetch(const std::string& method, const std::string& url, const std::string& content_type,
                 const std::string& body, int timeout_seconds);

}  // namespace sixshot::board_client

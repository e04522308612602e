// Fetch through libcurl: TLS through the system's OpenSSL and certificate
// store, which libcurl checks by default (the peer and its host name).
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

#include "board_client/http.h"

namespace sixshot::board_client {
namespace {

// A board's answer is a page of runs or one recording: far below this. A
// longer one is cut off rather than filling the memory.
constexpr size_t kMostBytes = 16 * 1024 * 1024;

// Both libcurl callbacks fill this through their user pointer, and Fetch reads it after the
// transfer.
struct Received {
  std::string body;
  std::string retry_after;
  bool too_long = false;
};

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  Received& received = *static_cast<Received*>(user);
  const size_t bytes = size * count;
  // Returning a count other than the bytes given makes libcurl abort the transfer with a write
  // error, so the body never passes kMostBytes.
  if (received.body.size() + bytes > kMostBytes) {
    received.too_long = true;
    return 0;  // libcurl stops the transfer
  }
  received.body.append(data, bytes);
  return bytes;
}

// "Retry-After: 30\r\n" -> "30".
size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
  Received& received = *static_cast<Received*>(user);
  const size_t bytes = size * count;
  const std::string line(data, bytes);
  const std::string name = "retry-after:";
  // A header shorter than or equal to the name is skipped. The name is compared after lowercasing,
  // since header names ignore case.
  if (line.size() > name.size()) {
    std::string start = line.substr(0, name.size());
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (start == name) {
      std::string value = line.substr(name.size());
      // Trimming removes the line's trailing CR LF and the blanks after the colon.
      const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
      while (!value.empty() && blank(value.back())) value.pop_back();
      value.erase(value.begin(), std::find_if_not(value.begin(), value.end(), blank));
      // If several Retry-After headers arrive, the last one seen wins.
      received.retry_after = value;
    }
  }
  // Every header byte is reported as taken, so headers never abort the transfer.
  return bytes;
}

void StartCurl() {
  static std::once_flag once;
  // curl_global_init must run once before any handle is made, and call_once keeps that true when
  // several threads fetch at once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpAnswer Fetch(const std::string& method, const std::string& url, const std::string& content_type,
                 const std::string& body, int timeout_seconds) {
  HttpAnswer answer;
  StartCurl();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    answer.error = "could not start an HTTP request";
    return answer;
  }
  Received received;
  // The buffer is zeroed so the check after the transfer can tell whether libcurl wrote a message
  // into it.
  char error[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  if (!content_type.empty()) {
    headers = curl_slist_append(headers, ("Content-Type: " + content_type).c_str());
  }
  // No "Expect: 100-continue" round trip before a body.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Only http and https URLs are accepted, whatever scheme the address holds.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Without signals libcurl can time out safely in a program with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeout_seconds));
  // The connect wait never exceeds 10 seconds: kSendSeconds 30 gives 10, and kRefreshSeconds 3
  // gives 3.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeout_seconds, 10)));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 requires the certificate to match the host name, on top of the peer check.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "sixshot/" SIXSHOT_VERSION);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, TakeHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);
  if (method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    // libcurl does not copy POSTFIELDS, so body must live until curl_easy_perform returns, which
    // the reference parameter ensures. The explicit size sends every byte, including any NUL.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  // CURLE_OK covers any HTTP status, 429 and 503 included. Those come back with their status and
  // body for the caller to read.
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.status = int(status);
    answer.body = std::move(received.body);
    answer.retry_after = std::move(received.retry_after);
  } else if (received.too_long) {
    answer.error = method + " " + url + ": the answer is longer than " +
                   std::to_string(kMostBytes / (1024 * 1024)) + " MiB";
  } else {
    answer.error =
        method + " " + url + ": " + (error[0] != '\0' ? error : curl_easy_strerror(code));
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return answer;
}

}  // namespace sixshot::board_client

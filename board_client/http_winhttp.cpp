// The world board's requests on Windows, through WinHTTP: the system's own
// HTTP and TLS, its proxy settings and its store of trusted certificates, so
// there is no library to cross-build. One blocking request, all of it within
// the time given.
#include "board_client/http.h"

#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <string>

namespace sixshot::board_client {
namespace {

using Clock = std::chrono::steady_clock;

// A board's answer is a page of runs or one recording: far below this. A
// longer one is cut off rather than filling the memory.
constexpr size_t kMostBodyBytes = size_t{16} << 20;
constexpr wchar_t kAgent[] = L"sixshot/" SIXSHOT_VERSION;

// Closes a WinHTTP handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HINTERNET handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != nullptr) WinHttpCloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HINTERNET handle_;
};

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), length, nullptr,
                      nullptr);
  return text;
}

// The system's own words for an error (WinHTTP's live in its own module).
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      GetModuleHandleW(L"winhttp.dll"), code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", text != nullptr ? length : 0);
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  return message.empty() ? "it failed" : Narrow(message);
}

// One line for a request that failed, in the player's words where the error
// is a usual one, with the system's number.
std::string Fault(const std::string& where, DWORD code) {
  std::string line;
  switch (code) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case WSAECONNREFUSED:  // Wine's WinHTTP passes its sockets' errors on
      line = "could not connect to " + where + ": nothing answers there";
      break;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      line = "could not connect to " + where + ": no such server name";
      break;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
      line = "could not connect to " + where + ": its certificate is not trusted";
      break;
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:  // Wine's answer to an untrusted certificate too
      line = "could not connect to " + where +
             ": no secure connection (its certificate is not trusted, or no protocol in common)";
      break;
    case ERROR_WINHTTP_TIMEOUT:
    case WSAETIMEDOUT:
      line = where + " did not answer in time";
      break;
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case WSAECONNRESET:
    case WSAECONNABORTED:
      line = "the connection to " + where + " was broken";
      break;
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      line = where + " gave an answer that is not HTTP";
      break;
    default:
      line = "could not reach " + where + ": " + SystemText(code);
      break;
  }
  return line + " (error " + std::to_string(code) + ")";
}

// A session with the system's proxy as the player set it (Windows 8.1 on);
// before that, the proxy WinHTTP was configured with.
HINTERNET OpenSession() {
  HINTERNET session = WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (session != nullptr) return session;
  return WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                     WINHTTP_NO_PROXY_BYPASS, 0);
}

// A header of the answer, empty when it has none.
std::string Header(HINTERNET request, DWORD which) {
  DWORD bytes = 0;
  WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                      &bytes, WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
  value.resize(bytes / sizeof(wchar_t));
  return Narrow(value);
}

}  // namespace

HttpAnswer Fetch(const std::string& method, const std::string& url, const std::string& content_type,
                 const std::string& body, int timeout_seconds) {
  // The one line of a request that got no usable answer: the request, then what went wrong.
  const auto failed = [&](const std::string& what) {
    HttpAnswer answer;
    answer.error = method + " " + url + ": " + what;
    return answer;
  };
  const Clock::time_point deadline =
      Clock::now() + std::chrono::seconds(timeout_seconds > 0 ? timeout_seconds : 1);
  // What is left of the time, for each step that waits (WinHTTP's time-outs
  // are per step); at least 1 ms, as 0 would mean no time-out at all.
  const auto left_ms = [&] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(left < 1 ? 1 : left);
  };

  std::wstring wide_url = Wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = DWORD(-1);
  parts.dwUrlPathLength = DWORD(-1);
  parts.dwExtraInfoLength = DWORD(-1);
  if (wide_url.empty() || !WinHttpCrackUrl(wide_url.c_str(), 0, 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
    return failed("not an http:// or https:// address");
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);
  object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (object.empty()) object = L"/";
  const std::string where = Narrow(host) + ":" + std::to_string(parts.nPort);

  Handle session(OpenSession());
  if (!session) return failed(Fault(where, GetLastError()));

  Handle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) return failed(Fault(where, GetLastError()));
  Handle request(
      WinHttpOpenRequest(connection.get(), Wide(method).c_str(), object.c_str(), nullptr,
                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                         parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
  if (!request) return failed(Fault(where, GetLastError()));
  // An answer that points elsewhere is an answer like any other, not followed.
  DWORD no_redirects = WINHTTP_DISABLE_REDIRECTS;
  WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &no_redirects,
                   sizeof no_redirects);
  // Each step's time-out is what is left of the whole; the wait for the
  // answer's head has a time-out of its own.
  const auto bound = [&] {
    const int ms = left_ms();
    WinHttpSetTimeouts(request.get(), ms, ms, ms, ms);
    DWORD head_ms = DWORD(ms);
    WinHttpSetOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &head_ms,
                     sizeof head_ms);
  };

  std::wstring headers;
  if (!content_type.empty()) headers = L"Content-Type: " + Wide(content_type) + L"\r\n";
  bound();
  if (!WinHttpSendRequest(request.get(),
                          headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                          headers.empty() ? 0 : DWORD(-1),
                          body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data()),
                          DWORD(body.size()), DWORD(body.size()), 0)) {
    return failed(Fault(where, GetLastError()));
  }
  bound();
  if (!WinHttpReceiveResponse(request.get(), nullptr)) return failed(Fault(where, GetLastError()));

  HttpAnswer answer;
  DWORD status = 0, status_bytes = sizeof status;
  if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &status_bytes,
                           WINHTTP_NO_HEADER_INDEX)) {
    return failed(Fault(where, GetLastError()));
  }
  answer.retry_after = Header(request.get(), WINHTTP_QUERY_RETRY_AFTER);

  // The whole body, up to the bound.
  for (;;) {
    if (Clock::now() >= deadline) return failed(Fault(where, ERROR_WINHTTP_TIMEOUT));
    bound();
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request.get(), &available))
      return failed(Fault(where, GetLastError()));
    if (available == 0) break;
    if (answer.body.size() + available > kMostBodyBytes) {
      return failed("the answer is longer than " + std::to_string(kMostBodyBytes >> 20) + " MiB");
    }
    const size_t at = answer.body.size();
    answer.body.resize(at + available);
    DWORD read = 0;
    if (!WinHttpReadData(request.get(), answer.body.data() + at, available, &read)) {
      return failed(Fault(where, GetLastError()));
    }
    answer.body.resize(at + read);
  }
  answer.status = int(status);
  return answer;
}

}  // namespace sixshot::board_client

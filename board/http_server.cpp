/*
 * Adapts cpp-httplib to the Api. Bind sets up the worker pool, limits and timeouts, and a
 * per-address rate check that runs before routing. It also registers the /api/ handlers that copy
 * each request into an ApiRequest, the static page mount, and JSON answers for errors and
 * exceptions, then binds the port. Serve blocks in the accept loop until Stop, and needs Bind to
 * have succeeded first.
 */
#include "board/http_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include "board/rate_limit.h"

namespace sixshot::board {
namespace {

// A monotonic clock for the rate limiter, so changes to the wall clock do not shift its timing.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Answer(const ApiResponse& a, httplib::Response& res) {
  res.status = a.status;
  res.set_content(a.body, a.content_type.c_str());
  res.set_header("Cache-Control", "no-store");
  if (a.retry_after > 0) res.set_header("Retry-After", std::to_string(a.retry_after));
}

// The line an error status gets when the library, not the Api, answered it.
const char* Why(int status) {
  switch (status) {
    case 400:
      return "the request is malformed";
    case 404:
      return "no such path";
    case 405:
      return "that method is not served here";
    case 408:
      return "the request came too slowly";
    case 413:
      return "the request is too large";
    case 414:
      return "the address is too long";
    default:
      return "the request failed";
  }
}

}  // namespace

HttpServer::HttpServer(Api& api, HttpOptions options)
    : api_(api), options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string& error) {
  httplib::Server& s = *server_;
  const int threads = options_.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_payload_max_length(options_.max_body);
  s.set_read_timeout(options_.read_timeout, 0);
  s.set_write_timeout(options_.read_timeout, 0);
  s.set_keep_alive_timeout(options_.read_timeout);
  s.set_keep_alive_max_count(100);
  s.set_default_headers({{"X-Content-Type-Options", "nosniff"}});

  // Checked as soon as the headers are in, before a body is read.
  auto limiter = std::make_shared<RateLimiter>(options_.rate, 2 * options_.rate);
  const bool limited = options_.rate > 0;
  s.set_pre_routing_handler(
      [limiter, limited](const httplib::Request& req, httplib::Response& res) {
        // Requests outside /api/, such as the page's files, skip the limiter. So does every
        // request when rate is 0 or less.
        if (!limited || req.path.rfind("/api/", 0) != 0)
          return httplib::Server::HandlerResponse::Unhandled;
        const int64_t wait = limiter->Take(req.remote_addr, SteadySeconds());
        // Take returns a number of seconds to wait. 0 lets the request go on; anything else is
        // answered 429, with that wait sent as Retry-After.
        if (wait == 0) return httplib::Server::HandlerResponse::Unhandled;
        ApiResponse a = ErrorResponse(429, "too many requests from this address");
        a.retry_after = wait;
        Answer(a, res);
        return httplib::Server::HandlerResponse::Handled;
      });

  auto api = [this](const httplib::Request& req, httplib::Response& res) {
    ApiRequest a;
    a.method = req.method;
    a.path = req.path;
    // Repeated query parameters are kept, since both sides are multimaps.
    a.query = req.params;
    a.body = req.body;
    a.authorization = req.get_header_value("Authorization");
    a.address = req.remote_addr;
    Answer(api_.Handle(a), res);
  };
  // Every method the Api might see is routed to it, so the Api, not the library, answers wrong
  // methods with its own 405 messages.
  s.Get("/api/.*", api);
  s.Post("/api/.*", api);
  s.Delete("/api/.*", api);
  s.Put("/api/.*", api);
  s.Patch("/api/.*", api);
  s.Options("/api/.*", api);

  if (!options_.page_dir.empty() && !s.set_mount_point("/", options_.page_dir)) {
    error = options_.page_dir + ": not a folder to serve the page from";
    return false;
  }
  s.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  s.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");

  const httplib::Server::HandlerWithResponse on_error = [](const httplib::Request&,
                                                           httplib::Response& res) {
    // Answers that already carry a body, which includes every Api error answer, are left alone.
    // Only the library's own empty error answers get the JSON line from Why.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Answer(ErrorResponse(res.status, Why(res.status)), res);
    return httplib::Server::HandlerResponse::Handled;
  };
  s.set_error_handler(on_error);
  s.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
        // Exceptions not derived from std::exception are logged as unknown.
        std::string what = "unknown";
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& x) {
          what = x.what();
        } catch (...) {
        }
        std::fprintf(stderr, "sixshot-board: %s %s: %s\n", req.method.c_str(),
                     req.path.substr(0, 80).c_str(), what.c_str());
        Answer(ErrorResponse(500, "the server failed; the fault is in its log"), res);
      });

  // Port 0 asks the system for a free port and keeps the one it chose. A failed bind leaves port_
  // at zero or below.
  if (options_.port == 0) {
    port_ = s.bind_to_any_port(options_.host);
  } else if (s.bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
            " (in use, or not an address of this machine)";
    return false;
  }
  return true;
}

void HttpServer::Serve() {
  // Blocks this thread serving on the socket that Bind opened, until Stop is called.
  server_->listen_after_bind();
}

void HttpServer::Stop() {
  server_->stop();
}

}  // namespace sixshot::board

// sixshot-board: the world board. It stores the runs players send, replays
// each one headless to prove what it reached, and ranks only what it proved.
// Exit status 0 after a stop by SIGTERM or SIGINT, 1 when it cannot start
// (its one line says why), 2 for bad arguments.
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "board/api.h"
#include "board/clock.h"
#include "board/connection_pool.h"
#include "board/http_server.h"
#include "board/options.h"
#include "board/postgres_database.h"
#include "board/sqlite_database.h"
#include "board/store.h"
#include "board/verifier.h"
#include "replay/end_lines.h"

namespace {

using namespace sixshot::board;

int Fail(const std::string& why) {
  std::fprintf(stderr, "sixshot-board: %s\n", why.c_str());
  return 1;
}

ConnectionPool::Factory DatabaseFactory(const std::string& database) {
  if (database.rfind("sqlite:", 0) == 0) {
    const std::string path = database.substr(7);
    return [path] { return std::make_unique<SqliteDatabase>(path); };
  }
  return [database] { return std::make_unique<PostgresDatabase>(database); };
}

// The admin token: the file's first line, at least 16 characters.
bool ReadToken(const std::string& path, std::string& token, std::string& error) {
  std::ifstream in(path);
  if (!in || !std::getline(in, token)) {
    error = path + ": cannot read the admin token";
    return false;
  }
  while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
  if (token.size() < 16) {
    error = path + ": the admin token must have at least 16 characters";
    return false;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    std::fprintf(stderr, "sixshot-board: %s: others may read the admin token (chmod 600 it)\n",
                 path.c_str());
  }
  return true;
}

// Blocks SIGINT and SIGTERM in every thread; returns when one comes.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "sixshot-board: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("sixshot-board %s\n", sixshot::replay::kProgramVersion);
    return 0;
  }
  // A write past a file size limit fails with an error (a full database) instead of a signal.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  const sigset_t stop = StopSignals();

  std::string admin_token;
  if (!options.admin_token_file.empty() &&
      !ReadToken(options.admin_token_file, admin_token, error)) {
    return Fail(error);
  }
  const std::size_t connections = options.database.rfind("sqlite::memory:", 0) == 0
                                      ? 1
                                      : static_cast<std::size_t>(options.connections);
  ConnectionPool pool(DatabaseFactory(options.database), connections);
  Store store(pool);
  try {
    store.Migrate();
    if (options.reverify) {
      std::printf("sixshot-board: %lld runs queued to verify again\n",
                  static_cast<long long>(store.RequeueAll(NowMicroseconds())));
      return 0;
    }
  } catch (const std::exception& e) {
    return Fail(e.what());
  }

  const VerifyBounds bounds{options.max_frames, options.verify_seconds,
                            int64_t{options.lease} * 1000000};
  Verifiers verifiers(store, options.workers, bounds);
  if (options.verify_only) {
    std::printf("sixshot-board: verifying with %d workers\n", options.workers);
    std::fflush(stdout);
    int signal_number = 0;
    sigwait(&stop, &signal_number);
    return 0;
  }

  ApiLimits limits;
  limits.max_frames = options.max_frames;
  limits.hourly_frames = options.hourly_frames;
  Api api(store, limits, admin_token, [&verifiers] { verifiers.Wake(); });
  HttpOptions http{options.host, options.port,    options.page_dir,
                   options.rate, options.threads, options.read_timeout};
  HttpServer server(api, http);
  if (!server.Bind(error)) return Fail(error);
  const bool ipv6 = options.host.find(':') != std::string::npos;
  std::printf("sixshot-board: serving http://%s%s%s:%d/ (the board: /api/board)\n", ipv6 ? "[" : "",
              options.host.c_str(), ipv6 ? "]" : "", server.port());
  std::fflush(stdout);
  std::thread stopper([&] {
    int signal_number = 0;
    sigwait(&stop, &signal_number);
    server.Stop();
  });
  server.Serve();
  // Stopped other than by a signal: wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}

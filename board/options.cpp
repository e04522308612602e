/*
 * Turns sixshot-board's command line into Options in one walk over argv. Four flags take no value;
 * every other option takes the next argument, which Whole, Real or ParseListen checks against an
 * inclusive range before it is stored. --help and --version end the walk at once. Each error is
 * one line, with the argument and value cut to a bounded length.
 */
#include "board/options.h"

#include <charconv>
#include <string_view>

namespace sixshot::board {
namespace {

// Accepts only a decimal integer that fills all of text and lies in [low, high]; empty text, a
// leading '+', trailing characters or overflow fail, and out is written only on success.
bool Whole(std::string_view text, int64_t low, int64_t high, int64_t& out) {
  int64_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

bool Real(std::string_view text, double low, double high, double& out) {
  double value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as negations so that NaN, which fails every comparison, is refused; "inf" is refused
  // by the upper bound.
  if (fault != std::errc() || end != text.data() + text.size() || !(value >= low) ||
      !(value <= high)) {
    return false;
  }
  out = value;
  return true;
}

// "HOST:PORT", the host in brackets for IPv6 ("[::1]:8080").
bool ParseListen(std::string_view text, std::string& host, int& port) {
  // The last colon splits, so "[::1]:8080" gives host "::1" and port 8080; a colon in front
  // (":8080") leaves no host and fails, and "[]" is refused by the size check.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view h = text.substr(0, colon);
  if (h.front() == '[') {
    if (h.size() < 3 || h.back() != ']') return false;
    h = h.substr(1, h.size() - 2);
  }
  int64_t p = 0;
  if (!Whole(text.substr(colon + 1), 0, 65535, p)) return false;
  // host and port are written only once both parts have passed.
  host = std::string(h);
  port = static_cast<int>(p);
  return true;
}

}  // namespace

const char kUsage[] =
    "usage: sixshot-board [OPTIONS]     serve the world board (and verify its runs)\n"
    "       sixshot-board --verify-only [OPTIONS]   only verify queued runs\n"
    "       sixshot-board --reverify [--database DB]  queue every run to verify again\n"
    "  --listen ADDR:PORT       where to serve (127.0.0.1:8080; [::1]:8080 for IPv6;\n"
    "                           port 0 takes a free one)\n"
    "  --database sqlite:PATH   the board in an SQLite file (sqlite:sixshot-board.db)\n"
    "  --database postgresql://USER@HOST/DB   or on PostgreSQL, shared by several servers\n"
    "  --page DIR               also serve the web page's files from DIR (build/web/dist)\n"
    "  --workers N              verifying threads (1); 0 serves without verifying\n"
    "  --verify-only            no HTTP: take runs from the queue and verify them\n"
    "  --reverify               queue every run again for this verifier, then exit\n"
    "  --admin-token-file FILE  the token DELETE /api/runs/ID needs (Bearer)\n"
    "  --max-frames N           refuse runs past N frames (10000000)\n"
    "  --verify-seconds S       reject a run whose replay takes more processor time (60)\n"
    "  --lease S                take again a run a verifier claimed S seconds ago (300)\n"
    "  --hourly-frames N        frames of runs one address may send an hour (200000000)\n"
    "  --rate N                 requests per second per address, bursts of 2N (20; 0: none)\n"
    "  --threads N              connections served at once (32)\n"
    "  --connections N          database connections (8)\n"
    "  --read-timeout S         close a connection silent this long (5)\n"
    "  --help, --version\n";

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Returns at once, so arguments after it are not read and the final --verify-only check is
    // skipped.
    if (arg == "--help") {
      o.help = true;
      return true;
    }
    if (arg == "--version") {
      o.version = true;
      return true;
    }
    if (arg == "--verify-only") {
      o.verify_only = true;
      continue;
    }
    if (arg == "--reverify") {
      o.reverify = true;
      continue;
    }
    // Every option from here takes a value; if none follows, an argument starting with "--" is
    // reported as needing one and anything else as unknown, cut to 40 characters.
    if (i + 1 >= argc) {
      error = std::string(arg.substr(0, 40)) +
              (arg.substr(0, 2) == "--" ? " needs a value" : ": unknown argument");
      return false;
    }
    const std::string_view value = argv[++i];
    int64_t n = 0;
    bool ok = true;
    if (arg == "--listen") {
      ok = ParseListen(value, o.host, o.port);
    } else if (arg == "--database") {
      ok = value.substr(0, 7) == "sqlite:"
               ? value.size() > 7
               : value.substr(0, 13) == "postgresql://" || value.substr(0, 11) == "postgres://";
      o.database = std::string(value);
    } else if (arg == "--page") {
      ok = !value.empty();
      o.page_dir = std::string(value);
    } else if (arg == "--admin-token-file") {
      ok = !value.empty();
      o.admin_token_file = std::string(value);
    } else if (arg == "--workers") {
      ok = Whole(value, 0, 256, n);
      o.workers = static_cast<int>(n);
    } else if (arg == "--max-frames") {
      ok = Whole(value, 1, 1'000'000'000'000, n);
      o.max_frames = static_cast<uint64_t>(n);
    } else if (arg == "--verify-seconds") {
      ok = Real(value, 0.001, 86400, o.verify_seconds);
    } else if (arg == "--lease") {
      ok = Whole(value, 1, 86400, n);
      o.lease = static_cast<int>(n);
    } else if (arg == "--hourly-frames") {
      // Parsed straight into the field; Whole leaves the default in place on failure.
      ok = Whole(value, 1, INT64_MAX / 4, o.hourly_frames);
    } else if (arg == "--rate") {
      ok = Real(value, 0, 1e6, o.rate);
    } else if (arg == "--threads") {
      ok = Whole(value, 1, 4096, n);
      o.threads = static_cast<int>(n);
    } else if (arg == "--connections") {
      ok = Whole(value, 1, 1024, n);
      o.connections = static_cast<int>(n);
    } else if (arg == "--read-timeout") {
      ok = Whole(value, 1, 3600, n);
      o.read_timeout = static_cast<int>(n);
    } else {
      error = "unknown argument '" + std::string(arg.substr(0, 40)) + "'";
      return false;
    }
    // On false, Options may already hold this option's value or, for integer options, 0, so it is
    // partly written.
    if (!ok) {
      error = std::string(arg) + ": bad value '" + std::string(value.substr(0, 80)) + "'";
      return false;
    }
  }
  // Checked after the whole walk, so the order of --workers and --verify-only does not matter.
  if (o.verify_only && o.workers == 0) {
    error = "--verify-only needs at least one worker";
    return false;
  }
  return true;
}

}  // namespace sixshot::board

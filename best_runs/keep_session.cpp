#include "best_runs/keep_session.h"

#include <chrono>
#include <vector>

namespace sixshot::best_runs {
namespace {

// How long the replays that check the runs kept before others are removed
// may hold up a session's end; what is not checked by then waits for the
// next one (nothing is removed meanwhile).
constexpr auto kTrimming = std::chrono::seconds(3);

int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

KeptSession KeepSession(const RunFolder& folder,
                        const std::function<void(const std::string&)>& note) {
  std::string message;
  if (!folder.Make(message)) {
    note(message + " (this session is not kept)");
    return {};
  }
  KeptSession kept;
  const int64_t begun = UnixSeconds();
  kept.table_path = folder.NewRecordingPath(begun);
  if (kept.table_path.empty()) {
    note(folder.path() + ": too many sessions begun this second to keep");
  } else {
    // From the serial after the one tried last: the search always ends.
    kept.next_table_path = [folder, begun, tried = 1]() mutable {
      return folder.NewRecordingPath(begun, ++tried);
    };
  }
  kept.after_finish = [folder, note] {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + kTrimming;
    std::vector<std::string> notes;
    folder.RemoveUnkept([until] { return Clock::now() < until; }, notes);
    for (const std::string& line : notes) note(line);
  };
  return kept;
}

}  // namespace sixshot::best_runs

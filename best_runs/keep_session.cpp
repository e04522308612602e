#include "best_runs/keep_session.h"

#include <chrono>
#include <vector>

namespace sixshot::best_runs {
namespace {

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
  kept.table_path = folder.NewRecordingPath(UnixSeconds());
  if (kept.table_path.empty())
    note(folder.path() + ": too many sessions begun this second to keep");
  kept.after_finish = [folder, note] {
    std::vector<std::string> notes;
    folder.RemoveUnkept(notes);
    for (const std::string& line : notes) note(line);
  };
  return kept;
}

}  // namespace sixshot::best_runs
